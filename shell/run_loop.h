/// @file
/// Start-up, the event loop and shutdown. A program on the shell calls, in
/// this order: TrelInit; its own set-up (menus, windows, the background
/// timer); TrelMain, which returns when a quit has been agreed; TrelClobber.
#pragma once

#include "api/api.h"
#include "foundation/object.h"
#include "foundation/ref.h"
#include "shell/proc_types.h"

/// The run loop's own state.
namespace trelkit {
/// The autorelease pool in force; TrelMain replaces it once per pass. Like
/// every object the shell's module state holds, it is never destroyed at
/// exit: a program that exits from inside the loop keeps what the pool
/// holds instead of releasing it while the process's statics go.
extern CAROMBLE_API Ref<NSAutoreleasePool>& pool;
}  // namespace trelkit

/// TrelMain loops while this is true; only TryQuit clears it.
extern CAROMBLE_API bool ShouldKeepRunning;
/// A quit has been requested and is neither agreed nor refused yet.
extern CAROMBLE_API bool QuitDesired;
/// The application's launch hook, called after "Finished launching".
/// Nothing in the shell sets it.
extern CAROMBLE_API TKNoArgProcPtr gOpenAppProc;
/// A second launch hook, for the shell's own use, called after
/// gOpenAppProc. Nothing in the shell sets it.
extern CAROMBLE_API TKNoArgProcPtr gInternalOpenAppProc;

/// Makes the pool, the application object (a TrelApplication), its delegate
/// and the command controller, enters the resources folder (TrelHome),
/// loads the main nib when the Info property list names one, and starts the
/// seconds clock. Naming a nib prints "Found nib name: " followed by the
/// name on standard output, and "Nib failed to load!" when it cannot be
/// made; start-up goes on in both cases. A resources folder that cannot be
/// entered stops the program, as TrelHome says. Must be the first call into
/// the shell.
CAROMBLE_API void TrelInit();

/// Makes the main bundle's resources folder the current directory, so that
/// relative file names refer to it. Without a resources folder the directory
/// stays as it is. A folder that cannot be entered stops the program: one
/// line on standard error, "cannot enter the resources folder " followed by
/// the folder, ": " and the reason, and exit status 74.
CAROMBLE_API void TrelHome();

/// Finishes launching, then runs the loop: a fresh pool, one event fetched
/// (timers fire inside the wait) and dispatched, the windows updated, and a
/// quit attempt while a quit is desired. A quit requested while launching
/// is dropped. Prints "Leaving TrelMain correctly" on standard output when
/// the loop ends, and returns.
CAROMBLE_API void TrelMain();

/// Gives every window still registered its dispose call and releases the
/// last pool.
CAROMBLE_API void TrelClobber();
