/// @file
/// Windows of the classic toolbox, each with a one-bit port of its own and a
/// native window of the host that shows it.
///
/// A window's port draws into a bitmap the size of its content, local
/// coordinates 0,0 at the content's top-left corner. What is drawn reaches
/// the screen when the window is presented: by QDFlushPortBuffer, and by the
/// event calls (GetNextEvent and its kin), which present every window drawn
/// into since its last present before they look at the queue.
#pragma once

#include "api/api.h"
#include "quickdraw/quickdraw.h"

/// A window, as NewWindow hands it out; its record is the library's own.
using WindowRef = WindowRecord*;
/// The older name of WindowRef.
using WindowPtr = WindowRef;

/// Window definition numbers (the `theProc` of NewWindow). Document kinds
/// get a title bar; the dialog kinds (dBoxProc, plainDBox, altDBoxProc) do
/// not. No window is resizable.
enum : short {
  documentProc = 0,     ///< A document window.
  dBoxProc = 1,         ///< A modal dialog box, without a title bar.
  plainDBox = 2,        ///< A plain box, without a title bar.
  altDBoxProc = 3,      ///< A box with a shadow, without a title bar.
  noGrowDocProc = 4,    ///< A document window without a size box.
  movableDBoxProc = 5,  ///< A movable dialog box, with a title bar.
  zoomDocProc = 8,      ///< A document window with a zoom box.
  zoomNoGrow = 12,      ///< A document window with a zoom box and no size box.
};

/// `behind` value that puts a new window in front of all others.
inline WindowRef const kFirstWindowOfClass = reinterpret_cast<WindowRef>(-1);

/// A window whose content occupies `boundsRect` in global coordinates. The
/// record is always allocated here (`wStorage` is not used; pass nullptr).
/// Document kinds get a title bar; the close box only with `goAwayFlag`.
/// `behind` is kFirstWindowOfClass (front) or nullptr (behind all others).
/// The title's bytes are read as Latin-1. Null when `boundsRect` is null.
/// The first window makes the process's host (host::Current), which stops
/// the program with exit status 1 when there is no usable host.
CAROMBLE_API WindowRef NewWindow(void* wStorage, const Rect* boundsRect, ConstStr255Param title,
                                 bool visible, short theProc, WindowRef behind, bool goAwayFlag,
                                 std::int32_t refCon);
/// Closes the window and frees its record; when its port was current, no
/// port is current afterwards. A window not made by NewWindow is ignored.
CAROMBLE_API void DisposeWindow(WindowRef window);
/// Puts the content's top-left corner at (hGlobal, vGlobal); with `front`
/// the window also comes in front of the others.
CAROMBLE_API void MoveWindow(WindowRef window, short hGlobal, short vGlobal, bool front);
/// Shows a hidden window, with what its port holds already presented.
CAROMBLE_API void ShowWindow(WindowRef window);
/// Brings the window in front of the others.
CAROMBLE_API void SelectWindow(WindowRef window);
/// The frontmost visible window, or nullptr.
CAROMBLE_API WindowRef FrontWindow();
/// The window's port; null for a window not made by NewWindow.
CAROMBLE_API CGrafPtr GetWindowPort(WindowRef window);
/// Makes the window's port the current port.
CAROMBLE_API void SetPortWindowPort(WindowRef window);
/// The window a port belongs to; null for a port of no window.
CAROMBLE_API WindowRef GetWindowFromPort(CGrafPtr port);
/// The `refCon` the window was made with; 0 for a window not made by
/// NewWindow.
CAROMBLE_API std::int32_t GetWRefCon(WindowRef window);

/// Shows what has been drawn into a window's port, if anything was drawn since
/// it was last shown, and polls the host so the window system can paint it
/// (input that comes with the poll goes to the event queue, in order).
/// `region` is not used: the whole port is shown. A port that belongs to no
/// window has nothing to show.
CAROMBLE_API void QDFlushPortBuffer(CGrafPtr port, RgnHandle region);
/// True when the window of `port` holds drawing it has not shown yet.
CAROMBLE_API bool QDIsPortBufferDirty(CGrafPtr port);
