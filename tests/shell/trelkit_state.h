// The shell's module state for its tests: one call puts it back as it is
// when a program starts, so no case sees what another left and no test sets
// the shell's variables one by one.
#pragma once

#include <vector>

#include "appkit/application.h"
#include "appkit/window.h"
#include "shell/trelkit.h"

// Closes every window without telling the shell, stops the background
// timer, releases the pool in force (what a case autoreleased goes now, not
// with the process), gives back every object the shell holds and sets every
// variable to its initial value. NSApp is the application kit's and stays;
// TrelInit starts the shell on it again.
inline void ResetTrelkitState() {
  for (NSWindow* w : std::vector<NSWindow*>(NSWindow::windows())) {
    w->setDelegate(nullptr);
    w->close();
  }
  TrelWindows.clear();
  if (gTimer) gTimer->invalidate();
  gTimer.reset();
  myTimerController.reset();
  gTimerCallback = nullptr;
  gTimerCallback2 = nullptr;
  trelkit::pool.reset();

  if (NSApp) {
    NSApp->setDelegate(nullptr);
    NSApp->setMainMenu(nullptr);
  }
  gAppDelegate.reset();
  gMainMenu.reset();
  gWindowDelegate.reset();
  gCommandController.reset();
  CommandData.clear();
  gCommandNumber = 0;
  gOpenFilesProc = nullptr;
  gPrintFilesProc = nullptr;
  gOpenAppProc = nullptr;
  gInternalOpenAppProc = nullptr;
  gIgnoreRepeat = false;
  ShouldKeepRunning = true;
  QuitDesired = false;
  ForgetClockOrigin();
}

// The shell as a program has it right after TrelInit, from a clean start.
inline void RestartTrelkit() {
  ResetTrelkitState();
  TrelInit();
}
