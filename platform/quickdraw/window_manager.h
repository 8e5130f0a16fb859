// Windows of the classic toolbox, each with a one-bit port of its own and a
// native window of the host that shows it.
//
// A window's port draws into a bitmap the size of its content, local
// coordinates 0,0 at the content's top-left corner. What is drawn reaches
// the screen when the window is presented: by QDFlushPortBuffer, and by the
// event calls (GetNextEvent and its kin), which present every window drawn
// into since its last present before they look at the queue.
#pragma once

#include "quickdraw/quickdraw.h"

using WindowRef = WindowRecord*;
using WindowPtr = WindowRef;

// Window definition numbers (the `theProc` of NewWindow).
enum : short {
  documentProc = 0,
  dBoxProc = 1,
  plainDBox = 2,
  altDBoxProc = 3,
  noGrowDocProc = 4,
  movableDBoxProc = 5,
  zoomDocProc = 8,
  zoomNoGrow = 12,
};

// `behind` value that puts a new window in front of all others.
inline WindowRef const kFirstWindowOfClass = reinterpret_cast<WindowRef>(-1);

// A window whose content occupies `boundsRect` in global coordinates. The
// record is always allocated here (`wStorage` is not used; pass nullptr).
// Document kinds get a title bar; the close box only with `goAwayFlag`.
// `behind` is kFirstWindowOfClass (front) or nullptr (behind all others).
WindowRef NewWindow(void* wStorage, const Rect* boundsRect, ConstStr255Param title, bool visible,
                    short theProc, WindowRef behind, bool goAwayFlag, std::int32_t refCon);
void DisposeWindow(WindowRef window);
// Puts the content's top-left corner at (hGlobal, vGlobal); with `front`
// the window also comes in front of the others.
void MoveWindow(WindowRef window, short hGlobal, short vGlobal, bool front);
void ShowWindow(WindowRef window);
void SelectWindow(WindowRef window);
// The frontmost visible window, or nullptr.
WindowRef FrontWindow();
CGrafPtr GetWindowPort(WindowRef window);
void SetPortWindowPort(WindowRef window);
WindowRef GetWindowFromPort(CGrafPtr port);
std::int32_t GetWRefCon(WindowRef window);

// Shows what has been drawn into a window's port, if anything was drawn
// since it was last shown, and polls the host so the window system can
// paint it (input that comes with the poll goes to the event queue, in
// order).
// `region` is not used: the whole port is shown. A port that belongs to no
// window has nothing to show.
void QDFlushPortBuffer(CGrafPtr port, RgnHandle region);
// True when the window of `port` holds drawing it has not shown yet.
bool QDIsPortBufferDirty(CGrafPtr port);
