#include "shell/quit.h"

#include "foundation/say.h"
#include "shell/run_loop.h"

void TryQuit() {
  Say("Trying to quit");
  if (!TrelAskWindowsToQuit()) return;
  // The windows asked may postpone: the quit then stays desired and the
  // next event brings the next attempt.
  if (TrelAllWindowsClosed()) ShouldKeepRunning = false;
}
