#include "shell/quit.h"

#include <cstdio>

#include "shell/run_loop.h"

void TryQuit() {
  std::puts("Trying to quit");
  std::fflush(stdout);
  if (!TrelAskWindowsToQuit()) return;
  // The windows asked may postpone: the quit then stays desired and the
  // next event brings the next attempt.
  if (TrelAllWindowsClosed()) ShouldKeepRunning = false;
}
