#include "shell/app_delegate.h"

#include <cstdio>

#include "shell/run_loop.h"

AppDelegate* gAppDelegate = nullptr;

void AppDelegate::applicationDidFinishLaunching(NSNotification*) {
  std::puts("Finished launching");
  std::fflush(stdout);
  if (gOpenAppProc) gOpenAppProc();
  if (gInternalOpenAppProc) gInternalOpenAppProc();
}
