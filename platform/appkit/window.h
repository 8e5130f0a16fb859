// Windows: a content area on the screen showing one content view, with a
// backing surface and one graphics context on it that live as long as the
// window. Frames are in screen coordinates with the origin at the bottom left
// of the main screen and y up; this class is the one place that converts
// them to the host's top-left coordinates.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <cairo.h>

#include "appkit/event.h"
#include "appkit/responder.h"
#include "appkit/view.h"
#include "cg/cg_cairo_context.h"
#include "cg/cg_context.h"
#include "cg/ns_graphics_context.h"
#include "handles/handle.h"
#include "foundation/notification.h"
#include "foundation/ref.h"
#include "foundation/string.h"
#include "host/host.h"

class NSWindow;

enum NSWindowStyleMask : unsigned {
  NSWindowStyleMaskBorderless = 0,
  NSWindowStyleMaskTitled = 1u << 0,
  NSWindowStyleMaskClosable = 1u << 1,
  NSWindowStyleMaskMiniaturizable = 1u << 2,
  NSWindowStyleMaskResizable = 1u << 3,
};

enum NSBackingStoreType : unsigned { NSBackingStoreBuffered = 2 };

// What a window tells its delegate. Every method has a harmless default.
class NSWindowDelegate {
 public:
  virtual ~NSWindowDelegate() = default;
  // Asked when the user clicks the close box; the window closes on true.
  virtual bool windowShouldClose(NSWindow* sender) { (void)sender; return true; }
  // Delivered by `close` before it returns, while the window still exists.
  virtual void windowWillClose(NSNotification* notification) { (void)notification; }
  virtual void windowDidBecomeKey(NSNotification* notification) { (void)notification; }
  virtual void windowDidResignKey(NSNotification* notification) { (void)notification; }
  virtual void windowDidBecomeMain(NSNotification* notification) { (void)notification; }
  virtual void windowDidResignMain(NSNotification* notification) { (void)notification; }
  virtual void windowDidResize(NSNotification* notification) { (void)notification; }
};

class NSWindow : public NSResponder {
 public:
  // initWithContentRect:styleMask:backing:defer: — `contentRect` in screen
  // coordinates (bottom-left origin). The window starts hidden; it is
  // released when closed unless told otherwise.
  NSWindow(NSRect contentRect, unsigned styleMask, NSBackingStoreType backing, bool defer);
  const char* className() const override { return "NSWindow"; }

  // A null title shows as an empty one.
  void setTitle(NSString* title);
  NSString* title() const { return title_.get(); }
  // Retains `view` and makes it fill the content area (its frame becomes
  // the content rectangle at origin 0, 0); the former content view leaves.
  void setContentView(NSView* view);
  NSView* contentView() const { return content_view_.get(); }
  // Not retained, as on the platform.
  void setDelegate(NSWindowDelegate* delegate) { delegate_ = delegate; }
  NSWindowDelegate* delegate() const { return delegate_; }
  unsigned styleMask() const { return style_mask_; }

  // The frame of the content area, in screen coordinates.
  NSRect content_rect() const { return content_rect_; }
  NSRect frame() const { return content_rect_; }
  void setFrameOrigin(NSPoint origin);
  // Puts the window in the middle of the main screen.
  void center();
  // Shows the window (drawn first, so it never shows stale pixels) without
  // making it the key window: that status follows the window system's focus.
  void orderFrontRegardless();
  bool isVisible() const { return visible_; }
  bool isKeyWindow() const { return key_; }
  bool isMainWindow() const { return key_; }

  // Makes `responder` the receiver of key events: the current one is asked
  // to resign, the new one whether it accepts and then to become first
  // responder. A refusal leaves the window itself as first responder and
  // answers false. Asking for the current first responder answers true and
  // changes nothing. Null makes the window the first responder.
  bool makeFirstResponder(NSResponder* responder);
  NSResponder* firstResponder() const { return first_responder_; }

  // Mouse-moved events reach the view under the pointer only when asked for.
  void setAcceptsMouseMovedEvents(bool flag) { accepts_mouse_moved_ = flag; }
  bool acceptsMouseMovedEvents() const { return accepts_mouse_moved_; }

  bool isReleasedWhenClosed() const { return released_when_closed_; }
  void setReleasedWhenClosed(bool flag) { released_when_closed_ = flag; }
  // Tells the delegate `windowWillClose:` while the window still exists,
  // then takes it off the screen and releases it when it is released when
  // closed: a caller must not touch it afterwards. Closing a closed window
  // does nothing.
  void close();
  // The close box: asks the delegate `windowShouldClose:` and closes on yes.
  void performClose(NSObject* sender);

  // Routes an event addressed to this window: mouse events to the view
  // under the pointer (releases and drags to the view that took the press),
  // key events to the first responder, focus changes and close requests to
  // the window itself.
  void sendEvent(NSEvent* event);
  // Redraws the marked views into the backing surface and presents it.
  void displayIfNeeded();
  // Marks every view and redraws.
  void display();

  // The window's graphics context, valid for the window's whole life.
  NSGraphicsContext* graphicsContext() const { return graphics_context_.get(); }
  // The backing surface: content width × height points at the device scale.
  cairo_surface_t* backing_surface() const { return surface_.get(); }
  int backingScaleFactor() const { return scale_; }
  host::WindowId host_window() const { return host_window_; }

  // Every window that is not closed, oldest first.
  static const std::vector<NSWindow*>& windows();
  static NSWindow* window_for_host(host::WindowId id);
  // What the application's event wait calls after due timers have fired
  // and before it sleeps, and what `updateWindows` calls: every window with
  // marked views is redrawn.
  static void display_windows_needing_display();

  // Views tell their window when they leave it, so it holds no pointer to
  // a view it no longer shows.
  void view_will_leave(NSView* view);

 protected:
  ~NSWindow() override;

 private:
  // Which receiver a mouse or key event goes to: the view under the pointer
  // for a press (or a move), the view that took the press for its release
  // and drags, the first responder for a key.
  enum class Delivery { kPress, kRelease, kDrag, kMove, kKey };
  struct Route {
    Delivery delivery;
    void (NSResponder::*method)(NSEvent*);
  };
  static std::optional<Route> route_for(NSEventType type);
  NSResponder* receiver_for(Delivery delivery, NSPoint where);
  // Focus changes, close requests and resizes.
  void window_event(const host::InputEvent& input);
  // Takes the content view out of the window, which no longer owns it.
  Ref<NSView> take_content_view();
  void open_host_window();
  void close_host_window();
  void make_backing_surface();
  void draw_view(NSView* view);
  bool draw_marked(NSView* view, bool force);
  void post(void (NSWindowDelegate::*message)(NSNotification*), const char* name);
  void set_key(bool key);
  void track_pointer(NSEvent* event, bool inside_window);
  void resize_content(int width, int height);
  host::ScreenRect host_rect() const;

  NSRect content_rect_;
  unsigned style_mask_;
  Ref<NSString> title_;
  Ref<NSView> content_view_;
  NSWindowDelegate* delegate_ = nullptr;
  NSResponder* first_responder_ = nullptr;
  NSView* mouse_view_ = nullptr;  // the view that took the last press (see view_will_leave)
  host::WindowId host_window_ = 0;
  // Declared in this order so the graphics context goes before the
  // context it retains, and that before its surface.
  Handle<cairo_surface_t, cairo_surface_destroy> surface_;
  Handle<CGContext, CGContextRelease> context_;
  std::unique_ptr<NSGraphicsContext> graphics_context_;
  int scale_ = 1;
  bool surface_is_new_ = true;  // not presented yet, so shown whole
  PixelRegion damage_;  // kept between presents for its capacity
  long presented_pixels_ = 0;   // how many the surface presented last has
  bool visible_ = false;
  bool key_ = false;
  bool released_when_closed_ = true;
  bool closed_ = false;
  bool accepts_mouse_moved_ = false;
};
