// The shell's document windows and the list of windows the application has
// registered, each with its handlers: the view handlers (installed on the
// window's TrelView), a close handler that may agree to, refuse or postpone
// closing, a dispose handler called when the window leaves the list, and the
// application's own pointer handed back to every handler. The list does not
// retain its windows.
#pragma once

#include <cstdint>
#include <vector>

#include "appkit/window.h"
#include "foundation/notification.h"
#include "shell/quit.h"
#include "shell/views.h"
#include "toolbox/str255.h"

class WindowDelegate;

// Answers of a close handler: 1 close, other positive values allow the
// close box, 0 postpone, -1 cancel the quit, -2 no longer hold up the quit,
// other negative values refuse.
using TKCloseProcPtr = SInt32 (*)(NSWindow* window, void* userData);
using TKDisposeProcPtr = void (*)(NSWindow* window, void* userData);
using TKActivateProcPtr = void (*)(bool active);

// One entry of the window list.
struct TrelWindowDataRec {
  NSWindow* window = nullptr;  // not retained
  TKDisposeProcPtr disposeProc = nullptr;
  TKCloseProcPtr closeProc = nullptr;
  void* userData = nullptr;  // never dereferenced by the shell
  TKActivateProcPtr activateProc = nullptr;  // set by the application only
  bool closed = false;      // counts as closed when a quit is decided
  bool closeAsked = false;  // close handler consulted in this quit attempt
};

// The registered windows in registration order. A window occurs at most once.
extern std::vector<TrelWindowDataRec> TrelWindows;
// The one delegate of every registered window, made by the first
// registration and never released.
extern Ref<WindowDelegate>& gWindowDelegate;

// A window whose content area's top-left corner lies `left` pixels right of
// and `top` pixels below the main screen's top-left corner, with a TrelView
// as content view; shown when `visible`. It belongs to the caller and is not
// registered yet.
NSWindow* TrelNewWindow(double left, double top, double width, double height,
                        ConstStr255Param title, bool visible);
// Registers `window` (again), installing any view handler given on its
// TrelView. A nil window is ignored.
void TrelSetWindowHandler(NSWindow* window, TKViewMouseProcPtr mouseProc,
                          TKViewKeyProcPtr keyProc, TKViewDrawProcPtr drawProc,
                          TKCloseProcPtr closeProc, TKDisposeProcPtr disposeProc,
                          void* userData);
// The older entry point: a warning line, then TrelSetWindowHandler.
void TrelWindow(NSWindow* window, TKViewMouseProcPtr mouseProc, TKViewKeyProcPtr keyProc,
                TKViewDrawProcPtr drawProc, TKCloseProcPtr closeProc,
                TKDisposeProcPtr disposeProc, void* userData);
// Closes a registered window, consulting its close handler first (once per
// quit attempt) when `ask` is true.
void TrelCloseWindow(NSWindow* window, bool ask);
// Cancels a pending quit: every close handler is consulted afresh next time.
void TrelCancelCloseWindow(NSWindow* window);
// The window's position in the list, or -1.
SInt32 GetTrelWindowIndex(NSWindow* window);
// Takes the window out of the list, calling its dispose handler.
void InternalTrelDisposeWindow(NSWindow* window, bool release);
// Hands a key/main status change of a registered window to its activate
// handler.
void DoActivate(NSNotification* notification, bool active);

// The window steps of the shell's quit and shutdown (TrelAskWindowsToQuit,
// TrelAllWindowsClosed, TrelDisposeAllWindows) are declared with the quit
// protocol and defined with the window list.
