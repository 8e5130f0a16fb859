#include "shell/run_loop.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "appkit/date.h"
#include "appkit/nib.h"
#include "foundation/bundle.h"
#include "foundation/ref.h"
#include "shell/app_delegate.h"
#include "shell/clock.h"
#include "shell/commands.h"
#include "shell/quit.h"
#include "shell/text_conversion.h"
#include "shell/trel_application.h"

NSAutoreleasePool* pool = nullptr;
bool ShouldKeepRunning = true;
bool QuitDesired = false;
TKNoArgProcPtr gOpenAppProc = nullptr;
TKNoArgProcPtr gInternalOpenAppProc = nullptr;

namespace {

// The exit status of a failed input/output operation (EX_IOERR).
constexpr int kInputOutputError = 74;

void Say(const char* line) {
  std::puts(line);
  std::fflush(stdout);
}

void LoadMainNib() {
  NSBundle* bundle = NSBundle::mainBundle();
  auto* name = dynamic_cast<NSString*>(bundle->infoDictionary()->objectForKey("NSMainNibFile"));
  // A value that is not a string names no nib.
  if (!name) return;
  std::string line = "Found nib name: " + NSStringToString(name);
  Say(line.c_str());
  Ref<NSNib> nib = adopt(NSNib::createWithNibNamed(name, bundle));
  if (!nib) {
    Say("Nib failed to load!");
    return;
  }
  nib->instantiateNibWithOwner(NSApp, nullptr);
}

}  // namespace

void TrelInit() {
  pool = new NSAutoreleasePool();
  NSApplication::sharedApplication<TrelApplication>();
  gAppDelegate = new AppDelegate();
  NSApp->setDelegate(gAppDelegate);
  gCommandController = new TKMenuController();
  TrelHome();
  LoadMainNib();
  TrelResetTime();
}

void TrelHome() {
  Ref<NSURL> url = adopt(CFBundleCopyResourcesDirectoryURL(CFBundleGetMainBundle()));
  if (!url) return;
  UInt8 path[1024];
  if (!CFURLGetFileSystemRepresentation(url.get(), true, path, sizeof path)) return;
  const char* folder = reinterpret_cast<const char*>(path);
  if (chdir(folder) != 0) {
    std::fprintf(stderr, "cannot enter the resources folder %s: %s\n", folder,
                 std::strerror(errno));
    std::fflush(stdout);
    std::exit(kInputOutputError);
  }
}

void TrelMain() {
  NSApp->finishLaunching();
  // A quit asked for while launching (by a launch hook) is dropped here.
  ShouldKeepRunning = true;
  QuitDesired = false;
  do {
    if (pool) pool->release();
    pool = new NSAutoreleasePool();
    NSEvent* event = NSApp->nextEventMatchingMask(NSEventMaskAny, NSDate::distantFuture(),
                                                  NSDefaultRunLoopMode, true);
    NSApp->sendEvent(event);
    NSApp->updateWindows();
    if (QuitDesired) TryQuit();
  } while (ShouldKeepRunning);
  Say("Leaving TrelMain correctly");
}

void TrelClobber() {
  TrelDisposeAllWindows();
  if (pool) pool->release();
  pool = nullptr;
}
