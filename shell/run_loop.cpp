#include "shell/run_loop.h"

#include <string>

#include "appkit/date.h"
#include "appkit/nib.h"
#include "foundation/bundle.h"
#include "foundation/ref.h"
#include "foundation/resources_folder.h"
#include "foundation/say.h"
#include "foundation/text_conversion.h"
#include "shell/app_delegate.h"
#include "shell/clock.h"
#include "shell/commands.h"
#include "shell/quit.h"
#include "shell/trel_application.h"

namespace trelkit {
Ref<NSAutoreleasePool>& pool = *new Ref<NSAutoreleasePool>();
}  // namespace trelkit

bool ShouldKeepRunning = true;
bool QuitDesired = false;
TKNoArgProcPtr gOpenAppProc = nullptr;
TKNoArgProcPtr gInternalOpenAppProc = nullptr;

namespace {

// Releasing a pool drains every pool made after it, so the pool in force
// goes before the next one is made.
void ReplacePool() {
  trelkit::pool.reset();
  trelkit::pool = make<NSAutoreleasePool>();
}

void LoadMainNib() {
  NSBundle* bundle = NSBundle::mainBundle();
  auto* name = dynamic_cast<NSString*>(bundle->infoDictionary()->objectForKey("NSMainNibFile"));
  // A value that is not a string names no nib.
  if (!name) return;
  Say("Found nib name: " + NSStringToString(name));
  Ref<NSNib> nib = adopt(NSNib::create_with_nib_named(name, bundle));
  if (!nib) {
    Say("Nib failed to load!");
    return;
  }
  nib->instantiateNibWithOwner(NSApp, nullptr);
}

}  // namespace

void TrelInit() {
  ReplacePool();
  NSApplication::sharedApplication<TrelApplication>();
  gAppDelegate = make<AppDelegate>();
  NSApp->setDelegate(gAppDelegate.get());
  gCommandController = make<TKMenuController>();
  TrelHome();
  LoadMainNib();
  TrelResetTime();
}

void TrelHome() { EnterResourcesFolder(CFBundleGetMainBundle()); }

void TrelMain() {
  NSApp->finishLaunching();
  // A quit asked for while launching (by a launch hook) is dropped here.
  ShouldKeepRunning = true;
  QuitDesired = false;
  do {
    ReplacePool();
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
  trelkit::pool.reset();
}
