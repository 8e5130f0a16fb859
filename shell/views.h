/// @file
/// TrelView: the view class through which the shell hands a window's drawing
/// and input to plain procedures of the application. Each window-system
/// event becomes one call of one handler with plain arguments: the view, a
/// point in the view's own top-left-origin coordinates or one character, the
/// modifier flags and the application's user-data pointer. An event for
/// which no handler is set is consumed: it goes to no other responder.
#pragma once

#include <cstdint>

#include "api/api.h"
#include "appkit/view.h"
#include "appkit/window.h"
#include "cg/cg_context.h"

class NSEvent;

/// A signed 32-bit integer: modifier flags, tags and positions.
using SInt32 = std::int32_t;

/// A draw handler: the view, its context, the area to redraw and the user
/// data. The context's graphics state is restored after the call.
using TKViewDrawProcPtr = void (*)(NSView* view, CGContextRef context, CGRect rect,
                                   void* userData);
/// A mouse handler: the view, the point in the view's coordinates, the
/// modifier flags and the user data.
using TKViewMouseProcPtr = void (*)(NSView* view, CGPoint where, SInt32 modifiers,
                                    void* userData);
/// A key handler: the view, the key, the modifier flags and the user data.
/// `key` is the first character of the key's text in the system's 8-bit
/// encoding, or 0 when the text has none there.
using TKViewKeyProcPtr = void (*)(NSView* view, char key, SInt32 modifiers, void* userData);

/// A view that hands its drawing and input to the application's handlers.
class CAROMBLE_API TrelView : public NSView {
 public:
  /// A view with `frame` in its superview's coordinates and no handler.
  explicit TrelView(NSRect frame) : NSView(frame) {}
  /// "TrelView".
  const char* className() const override { return "TrelView"; }

  // Public fields, read and assigned by clients directly.
  double gRed = 0;    ///< Red of the background fill used when no draw handler is set.
  double gGreen = 0;  ///< Green of the background fill.
  double gBlue = 0;   ///< Blue of the background fill.
  double gAlpha = 0;  ///< Alpha of the background fill.
  SInt32 lastTrack = 0;  ///< Tag of the tracking rectangle of viewBoundsDidChange.
  TKViewDrawProcPtr drawProc = nullptr;    ///< Draws the view.
  TKViewMouseProcPtr mouseProc = nullptr;  ///< Left-button press.
  TKViewKeyProcPtr keyProc = nullptr;      ///< Key press.
  bool focused = false;                    ///< The view is its window's first responder.
  void* userDataPtr = nullptr;             ///< Handed to every handler.
  bool flipped = false;                    ///< The answer to isFlipped.
  TKViewMouseProcPtr mouseUpProc = nullptr;       ///< Left-button release.
  TKViewMouseProcPtr rightMouseProc = nullptr;    ///< Right-button press.
  TKViewMouseProcPtr rightMouseUpProc = nullptr;  ///< Right-button release.
  TKViewKeyProcPtr keyUpProc = nullptr;           ///< Key release, with modifier flags 0.
  TKViewMouseProcPtr mouseDraggedProc = nullptr;  ///< The mouse moved with the left button down.
  TKViewMouseProcPtr mouseEnteredProc = nullptr;  ///< The mouse entered the tracking rectangle.
  TKViewMouseProcPtr mouseExitProc = nullptr;     ///< The mouse left the tracking rectangle.
  TKViewMouseProcPtr mouseMovedProc = nullptr;    ///< The mouse moved with no button down.
  void* scrollWheelProc = nullptr;  ///< Kept for its place; nothing reads or writes it.

  /// Left-button press: mouseProc.
  void mouseDown(NSEvent* event) override;
  /// Right-button press: rightMouseProc.
  void rightMouseDown(NSEvent* event) override;
  /// Left-button release: mouseUpProc.
  void mouseUp(NSEvent* event) override;
  /// Right-button release: rightMouseUpProc.
  void rightMouseUp(NSEvent* event) override;
  /// Release of another button: consumed, no handler.
  void otherMouseUp(NSEvent* event) override;
  /// Mouse moved: mouseMovedProc.
  void mouseMoved(NSEvent* event) override;
  /// Mouse dragged: mouseDraggedProc.
  void mouseDragged(NSEvent* event) override;
  /// Scroll wheel: consumed, no handler.
  void scrollWheel(NSEvent* event) override;
  /// Mouse entered: mouseEnteredProc.
  void mouseEntered(NSEvent* event) override;
  /// Mouse exited: mouseExitProc.
  void mouseExited(NSEvent* event) override;
  /// Key press: keyProc, unless gIgnoreRepeat drops an automatic repeat.
  void keyDown(NSEvent* event) override;
  /// Key release: keyUpProc.
  void keyUp(NSEvent* event) override;
  /// Whether the view takes key presses: true exactly while keyProc is set.
  bool acceptsFirstResponder() override;
  /// Sets `focused`, marks the view for redrawing and agrees.
  bool becomeFirstResponder() override;
  /// Clears `focused`, marks the view for redrawing and agrees.
  bool resignFirstResponder() override;
  /// The value of `flipped`.
  bool isFlipped() const override { return flipped; }
  /// Calls drawProc with the current context, or, without one, fills the
  /// whole bounds with the background colour; the context's graphics state
  /// is restored afterwards.
  void drawRect(NSRect rect) override;
  /// Replaces the view's tracking rectangle by one over its current bounds.
  void viewBoundsDidChange(NSObject* notification);

 private:
  void send_mouse(TKViewMouseProcPtr handler, NSEvent* event);
  void send_key(TKViewKeyProcPtr handler, NSEvent* event, SInt32 modifiers);
};

/// When true, key presses that the window system marks as automatic repeats
/// are dropped before they reach any handler.
extern CAROMBLE_API bool gIgnoreRepeat;

/// A view with the frame (x, y, width, height) in its future superview's
/// coordinates, flipped, with the grey 0.9 opaque background; added to
/// `window`'s content view when a window is given (the window then owns
/// it), free-standing and owned by the caller otherwise.
CAROMBLE_API TrelView* TrelNewView(NSWindow* window, double x, double y, double width,
                                   double height);
/// Installs the draw, mouse and key handlers and the user data together; a
/// nil handler removes that handler. With a key handler the view becomes its
/// window's first responder. A nil view is ignored.
CAROMBLE_API void TrelSetViewHandler(TrelView* view, TKViewMouseProcPtr mouseProc,
                                     TKViewKeyProcPtr keyProc, TKViewDrawProcPtr drawProc,
                                     void* userData);
/// The same as TrelSetViewHandler.
CAROMBLE_API void InstallTrelViewHandler(TrelView* view, TKViewMouseProcPtr mouseProc,
                                         TKViewKeyProcPtr keyProc, TKViewDrawProcPtr drawProc,
                                         void* userData);
/// Marks the whole view for redrawing; the draw handler runs when the
/// window system next displays the window. A nil view is ignored.
CAROMBLE_API void TrelInvalView(NSView* view);
/// Marks the window's content view for redrawing, as TrelInvalView does.
CAROMBLE_API void TrelInvalWindow(NSWindow* window);
/// Makes the view its window's first responder; no effect outside a window.
CAROMBLE_API void TrelSetFocus(NSView* view);
