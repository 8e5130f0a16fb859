// Start-up, the event loop and shutdown. A program on the shell calls, in
// this order: TrelInit; its own set-up (menus, windows, the background
// timer); TrelMain, which returns when a quit has been agreed; TrelClobber.
#pragma once

#include "foundation/object.h"
#include "foundation/ref.h"
#include "shell/proc_types.h"

namespace trelkit {
// The autorelease pool in force; TrelMain replaces it once per pass. Like
// every object the shell's module state holds, it is never destroyed at
// exit: a program that exits from inside the loop keeps what the pool
// holds instead of releasing it while the process's statics go.
extern Ref<NSAutoreleasePool>& pool;
}  // namespace trelkit

// TrelMain loops while this is true; only TryQuit clears it.
extern bool ShouldKeepRunning;
// A quit has been requested and is neither agreed nor refused yet.
extern bool QuitDesired;
// Launch hooks, called after "Finished launching": the application's, then
// one for the shell's own use. Nothing in the shell sets them.
extern TKNoArgProcPtr gOpenAppProc;
extern TKNoArgProcPtr gInternalOpenAppProc;

// Makes the pool, the application object (a TrelApplication) and its
// delegate, enters the resources folder (TrelHome), loads the main nib when
// the Info property list names one ("Found nib name: NAME"; "Nib failed to
// load!" when it cannot be made), and starts the seconds clock.
void TrelInit();

// Makes the main bundle's resources folder the current directory, so that
// relative file names refer to it. A path that cannot be produced (or is
// longer than 1023 bytes) leaves the directory as it is; a folder that
// cannot be entered stops the program: one line on stderr naming the folder
// and the reason, exit status 74.
void TrelHome();

// Finishes launching, then runs the loop: a fresh pool, one event fetched
// (timers fire inside the wait) and dispatched, the windows updated, and a
// quit attempt while a quit is desired. Prints "Leaving TrelMain correctly"
// when the loop ends.
void TrelMain();

// Gives every window still registered its dispose call and releases the
// last pool.
void TrelClobber();
