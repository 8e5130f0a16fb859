// TrelView: the view class through which the shell hands a window's drawing
// and input to plain procedures of the application. Each window-system
// event becomes one call of one handler with plain arguments: the view, a
// point in the view's own top-left-origin coordinates or one character, the
// modifier flags and the application's user-data pointer.
#pragma once

#include <cstdint>

#include "appkit/view.h"
#include "appkit/window.h"
#include "cg/cg_context.h"

class NSEvent;

using SInt32 = std::int32_t;

using TKViewDrawProcPtr = void (*)(NSView* view, CGContextRef context, CGRect rect,
                                   void* userData);
using TKViewMouseProcPtr = void (*)(NSView* view, CGPoint where, SInt32 modifiers,
                                    void* userData);
// `key` is the first character of the key's text in the system's 8-bit
// encoding, or 0 when the text has none there.
using TKViewKeyProcPtr = void (*)(NSView* view, char key, SInt32 modifiers, void* userData);

class TrelView : public NSView {
 public:
  explicit TrelView(NSRect frame) : NSView(frame) {}
  const char* className() const override { return "TrelView"; }

  // Public fields, read and assigned by clients directly.
  double gRed = 0;    // background fill used when no draw handler is set
  double gGreen = 0;
  double gBlue = 0;
  double gAlpha = 0;
  SInt32 lastTrack = 0;  // tag of the tracking rectangle of viewBoundsDidChange
  TKViewDrawProcPtr drawProc = nullptr;
  TKViewMouseProcPtr mouseProc = nullptr;  // left-button press
  TKViewKeyProcPtr keyProc = nullptr;      // key press
  bool focused = false;                    // the window's first responder
  void* userDataPtr = nullptr;
  bool flipped = false;                    // the answer to isFlipped
  TKViewMouseProcPtr mouseUpProc = nullptr;
  TKViewMouseProcPtr rightMouseProc = nullptr;
  TKViewMouseProcPtr rightMouseUpProc = nullptr;
  TKViewKeyProcPtr keyUpProc = nullptr;
  TKViewMouseProcPtr mouseDraggedProc = nullptr;
  TKViewMouseProcPtr mouseEnteredProc = nullptr;
  TKViewMouseProcPtr mouseExitProc = nullptr;
  TKViewMouseProcPtr mouseMovedProc = nullptr;
  void* scrollWheelProc = nullptr;  // nothing reads or writes it

  void mouseDown(NSEvent* event) override;
  void rightMouseDown(NSEvent* event) override;
  void mouseUp(NSEvent* event) override;
  void rightMouseUp(NSEvent* event) override;
  void otherMouseUp(NSEvent* event) override;
  void mouseMoved(NSEvent* event) override;
  void mouseDragged(NSEvent* event) override;
  void scrollWheel(NSEvent* event) override;
  void mouseEntered(NSEvent* event) override;
  void mouseExited(NSEvent* event) override;
  void keyDown(NSEvent* event) override;
  void keyUp(NSEvent* event) override;
  bool acceptsFirstResponder() override;
  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;
  bool isFlipped() const override { return flipped; }
  void drawRect(NSRect rect) override;
  // Replaces the view's tracking rectangle by one over its current bounds.
  void viewBoundsDidChange(NSObject* notification);

 private:
  void send_mouse(TKViewMouseProcPtr handler, NSEvent* event);
  void send_key(TKViewKeyProcPtr handler, NSEvent* event, SInt32 modifiers);
};

// When true, key presses that the window system marks as automatic repeats
// are dropped before they reach any handler.
extern bool gIgnoreRepeat;

// A view with the frame (x, y, width, height) in its future superview's
// coordinates; added to `window`'s content view when a window is given (the
// window then owns it), free-standing and owned by the caller otherwise.
TrelView* TrelNewView(NSWindow* window, double x, double y, double width, double height);
// Installs the draw, mouse and key handlers and the user data together; a
// nil handler removes that handler. With a key handler the view becomes its
// window's first responder.
void TrelSetViewHandler(TrelView* view, TKViewMouseProcPtr mouseProc, TKViewKeyProcPtr keyProc,
                        TKViewDrawProcPtr drawProc, void* userData);
void InstallTrelViewHandler(TrelView* view, TKViewMouseProcPtr mouseProc,
                            TKViewKeyProcPtr keyProc, TKViewDrawProcPtr drawProc,
                            void* userData);
// Mark the whole view (the window's content view) for redrawing; the draw
// handler runs when the window system next displays the window.
void TrelInvalView(NSView* view);
void TrelInvalWindow(NSWindow* window);
// Makes the view its window's first responder; no effect outside a window.
void TrelSetFocus(NSView* view);
