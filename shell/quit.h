/// @file
/// The quit protocol. terminate: only marks a quit as desired; TrelMain then
/// calls TryQuit after every event until every registered window has agreed
/// to close (the loop ends) or one refuses (the quit is dropped).
#pragma once

#include "api/api.h"

/// One attempt to end the program: prints "Trying to quit" on standard
/// output, asks the registered windows to close, and stops the loop when
/// every one of them counts as closed. May be re-entered from a window's
/// close.
CAROMBLE_API void TryQuit();

// The window list's steps of quitting and of shutdown, defined by the
// window list's own module.

/// Asks every registered window to close, last registered first; false as
/// soon as one refuses (the quit is then no longer desired and
/// "Quit was refused" has been printed on standard output).
CAROMBLE_API bool TrelAskWindowsToQuit();
/// Whether every window still registered counts as closed; an empty list does.
CAROMBLE_API bool TrelAllWindowsClosed();
/// Gives every registered window its dispose call, in list order, once each.
CAROMBLE_API void TrelDisposeAllWindows();
