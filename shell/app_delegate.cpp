/*
 * Relays the finished launch to the shell's hooks.
 */
#include "shell/app_delegate.h"

#include "foundation/say.h"
#include "shell/run_loop.h"

// Never freed, so no destructor releases the delegate at exit.
Ref<AppDelegate>& gAppDelegate = *new Ref<AppDelegate>();

void AppDelegate::applicationDidFinishLaunching(NSNotification*) {
  Say("Finished launching");
  if (gOpenAppProc) gOpenAppProc();
  if (gInternalOpenAppProc) gInternalOpenAppProc();
}
