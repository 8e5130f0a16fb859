/// @file
/// The shell's document windows and the list of windows the application has
/// registered, each with its handlers: the view handlers (installed on the
/// window's TrelView), a close handler that may agree to, refuse or postpone
/// closing, a dispose handler called when the window leaves the list, and the
/// application's own pointer handed back to every handler. The list does not
/// retain its windows.
#pragma once

#include <cstdint>
#include <vector>

#include "api/api.h"
#include "appkit/window.h"
#include "foundation/notification.h"
#include "shell/quit.h"
#include "shell/views.h"
#include "toolbox/str255.h"

class WindowDelegate;

/// A close handler: the window and the user data. Answers 1 close, other
/// positive values allow the close box, 0 postpone, -1 cancel the quit, -2
/// no longer hold up the quit, other negative values refuse.
using TKCloseProcPtr = SInt32 (*)(NSWindow* window, void* userData);
/// A dispose handler: the window leaving the list and the user data.
using TKDisposeProcPtr = void (*)(NSWindow* window, void* userData);
/// An activate handler: whether the window became key or main (true) or
/// stopped being it (false).
using TKActivateProcPtr = void (*)(bool active);

/// One entry of the window list.
struct TrelWindowDataRec {
  NSWindow* window = nullptr;                ///< The window; not retained.
  TKDisposeProcPtr disposeProc = nullptr;    ///< Called when the window leaves the list.
  TKCloseProcPtr closeProc = nullptr;        ///< Decides on a close; may be empty.
  void* userData = nullptr;                  ///< Handed to the handlers; never dereferenced.
  TKActivateProcPtr activateProc = nullptr;  ///< Set by the application only.
  bool closed = false;      ///< Counts as closed when a quit is decided.
  bool closeAsked = false;  ///< Close handler consulted in this quit attempt.
};

/// The registered windows in registration order. A window occurs at most once.
extern CAROMBLE_API std::vector<TrelWindowDataRec> TrelWindows;
/// The one delegate of every registered window, made by the first
/// registration and never released.
extern CAROMBLE_API Ref<WindowDelegate>& gWindowDelegate;

/// A window whose content area's top-left corner lies `left` pixels right of
/// and `top` pixels below the main screen's top-left corner, titled,
/// closable, miniaturizable and resizable, with a TrelView as content view;
/// shown when `visible`. It belongs to the caller and is not registered yet.
CAROMBLE_API NSWindow* TrelNewWindow(double left, double top, double width, double height,
                                     ConstStr255Param title, bool visible);
/// Registers `window` (again), installing any view handler given on its
/// TrelView and marking it for redrawing when a draw handler is given. A
/// nil window is ignored.
CAROMBLE_API void TrelSetWindowHandler(NSWindow* window, TKViewMouseProcPtr mouseProc,
                                       TKViewKeyProcPtr keyProc, TKViewDrawProcPtr drawProc,
                                       TKCloseProcPtr closeProc, TKDisposeProcPtr disposeProc,
                                       void* userData);
/// The older entry point: prints "Warning: replace TrelWindow by
/// TrelSetWindowHandler" on standard output, then TrelSetWindowHandler.
CAROMBLE_API void TrelWindow(NSWindow* window, TKViewMouseProcPtr mouseProc,
                             TKViewKeyProcPtr keyProc, TKViewDrawProcPtr drawProc,
                             TKCloseProcPtr closeProc, TKDisposeProcPtr disposeProc,
                             void* userData);
/// Closes a registered window, consulting its close handler first (once per
/// quit attempt) when `ask` is true. A window that closes leaves the list
/// through the delegate, which prints "delegate windowWillClose" and then
/// "TrelDisposeWindow OK" on standard output. Closed without asking while a
/// quit is desired, the window brings another quit attempt. A nil or
/// unregistered window is ignored.
CAROMBLE_API void TrelCloseWindow(NSWindow* window, bool ask);
/// Cancels a pending quit: every close handler is consulted afresh next time.
CAROMBLE_API void TrelCancelCloseWindow(NSWindow* window);
/// The window's position in the list, or -1.
CAROMBLE_API SInt32 GetTrelWindowIndex(NSWindow* window);
/// Takes the window out of the list, calls its dispose handler, releases the
/// caller's reference from TrelNewWindow when `release` is true, and prints
/// "TrelDisposeWindow OK" on standard output. A window not in the list
/// prints "TrelDisposeWindow failed!" and nothing else happens.
CAROMBLE_API void InternalTrelDisposeWindow(NSWindow* window, bool release);
/// Hands a key/main status change of a registered window to its activate
/// handler.
CAROMBLE_API void DoActivate(NSNotification* notification, bool active);

// The window steps of the shell's quit and shutdown (TrelAskWindowsToQuit,
// TrelAllWindowsClosed, TrelDisposeAllWindows) are declared with the quit
// protocol and defined with the window list.
