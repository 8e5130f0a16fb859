/// @file
/// Windows: a content area on the screen showing one content view, with a
/// backing surface and one graphics context on it that live as long as the
/// window. Frames are in screen coordinates with the origin at the bottom left
/// of the main screen and y up; this class is the one place that converts
/// them to the host's top-left coordinates.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <cairo.h>

#include "api/api.h"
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

/// What a window shows around its content area.
enum NSWindowStyleMask : unsigned {
  NSWindowStyleMaskBorderless = 0,            ///< No title bar and no border.
  NSWindowStyleMaskTitled = 1u << 0,          ///< A title bar.
  NSWindowStyleMaskClosable = 1u << 1,        ///< A close box.
  NSWindowStyleMaskMiniaturizable = 1u << 2,  ///< A minimise box.
  NSWindowStyleMaskResizable = 1u << 3,       ///< The user may resize the window.
};

/// How a window keeps its pixels; there is only the buffered kind.
enum NSBackingStoreType : unsigned {
  NSBackingStoreBuffered = 2  ///< Drawn into a backing surface, then shown.
};

/// What a window tells its delegate. Every method has a harmless default.
class CAROMBLE_API NSWindowDelegate {
 public:
  /// Destroys the delegate.
  virtual ~NSWindowDelegate() = default;
  /// Asked when the user clicks the close box; the window closes on true.
  virtual bool windowShouldClose(NSWindow* sender) { (void)sender; return true; }
  /// Delivered by `close` before it returns, while the window still exists.
  virtual void windowWillClose(NSNotification* notification) { (void)notification; }
  /// The window became the key window, the one that takes key events.
  virtual void windowDidBecomeKey(NSNotification* notification) { (void)notification; }
  /// The window stopped being the key window.
  virtual void windowDidResignKey(NSNotification* notification) { (void)notification; }
  /// The window became the main window (with the key window, here).
  virtual void windowDidBecomeMain(NSNotification* notification) { (void)notification; }
  /// The window stopped being the main window.
  virtual void windowDidResignMain(NSNotification* notification) { (void)notification; }
  /// The user resized the window's content area.
  virtual void windowDidResize(NSNotification* notification) { (void)notification; }
};

/// A content area on the screen showing one content view.
class CAROMBLE_API NSWindow : public NSResponder {
 public:
  /// A window whose content area is `contentRect`
  /// (initWithContentRect:styleMask:backing:defer:), in screen coordinates
  /// (bottom-left origin). The window starts hidden; it is released when
  /// closed unless told otherwise. The first window makes the process's
  /// host, which stops the program with exit status 1 when there is no
  /// usable one.
  NSWindow(NSRect contentRect, unsigned styleMask, NSBackingStoreType backing, bool defer);
  const char* className() const override { return "NSWindow"; }

  /// Sets the title bar's text to a copy of `title`. A null title shows as
  /// an empty one.
  void setTitle(NSString* title);
  /// The window's title; the window holds it.
  NSString* title() const { return title_.get(); }
  /// Retains `view` and makes it fill the content area (its frame becomes
  /// the content rectangle at origin 0, 0); the former content view leaves.
  void setContentView(NSView* view);
  /// The content view; null for none.
  NSView* contentView() const { return content_view_.get(); }
  /// Sets the object that hears what the window tells. Not retained, as on
  /// the platform.
  void setDelegate(NSWindowDelegate* delegate) { delegate_ = delegate; }
  /// The window's delegate; null for none.
  NSWindowDelegate* delegate() const { return delegate_; }
  /// The NSWindowStyleMask bits the window was made with.
  unsigned styleMask() const { return style_mask_; }

  /// The frame of the content area, in screen coordinates.
  NSRect content_rect() const { return content_rect_; }
  /// The window's frame, in screen coordinates: its content area, since the
  /// desktop draws the title bar and border.
  NSRect frame() const { return content_rect_; }
  /// Moves the content area's bottom-left corner to `origin`, in screen
  /// coordinates.
  void setFrameOrigin(NSPoint origin);
  /// Puts the window in the middle of the main screen.
  void center();
  /// Shows the window (drawn first, so it never shows stale pixels) without
  /// making it the key window: that status follows the window system's focus.
  void orderFrontRegardless();
  /// Whether the window is on the screen.
  bool isVisible() const { return visible_; }
  /// Whether the window has the window system's focus and takes key events.
  bool isKeyWindow() const { return key_; }
  /// Whether the window is the main window: the key window, here.
  bool isMainWindow() const { return key_; }

  /// Makes `responder` the receiver of key events: the current one is asked
  /// to resign, the new one whether it accepts and then to become first
  /// responder. A refusal leaves the window itself as first responder and
  /// answers false. Asking for the current first responder answers true and
  /// changes nothing. Null makes the window the first responder.
  bool makeFirstResponder(NSResponder* responder);
  /// The receiver of key events: a view of the window, or the window itself.
  NSResponder* firstResponder() const { return first_responder_; }

  /// Mouse-moved events reach the view under the pointer only when asked for.
  void setAcceptsMouseMovedEvents(bool flag) { accepts_mouse_moved_ = flag; }
  /// Whether mouse-moved events reach the views; false at first.
  bool acceptsMouseMovedEvents() const { return accepts_mouse_moved_; }

  /// Whether close releases the window; true at first.
  bool isReleasedWhenClosed() const { return released_when_closed_; }
  /// Whether close releases the window; a window kept can be shown again.
  void setReleasedWhenClosed(bool flag) { released_when_closed_ = flag; }
  /// Tells the delegate `windowWillClose:` while the window still exists,
  /// then takes it off the screen and releases it when it is released when
  /// closed: a caller must not touch it afterwards. Closing a closed window
  /// does nothing.
  void close();
  /// The close box: asks the delegate `windowShouldClose:` and closes on yes.
  void performClose(NSObject* sender);

  /// Routes an event addressed to this window: mouse events to the view
  /// under the pointer (releases and drags to the view that took the press),
  /// key events to the first responder, focus changes and close requests to
  /// the window itself.
  void sendEvent(NSEvent* event);
  /// Redraws the marked views into the backing surface and presents it.
  void displayIfNeeded();
  /// Redraws every view of the window and presents it.
  void display();

  /// The window's graphics context, valid for the window's whole life.
  NSGraphicsContext* graphicsContext() const { return graphics_context_.get(); }
  /// The backing surface: content width × height points at the device scale.
  cairo_surface_t* backing_surface() const { return surface_.get(); }
  /// Pixels per point of the backing surface (2 on a HiDPI desktop).
  int backingScaleFactor() const { return scale_; }
  /// The host's native window that shows this one; 0 while it is closed.
  host::WindowId host_window() const { return host_window_; }

  /// Every window that is not closed, oldest first.
  static const std::vector<NSWindow*>& windows();
  /// The window the host's native window `id` shows; null for none.
  static NSWindow* window_for_host(host::WindowId id);
  /// What the application's event wait calls after due timers have fired
  /// and before it sleeps, and what `updateWindows` calls: every window with
  /// marked views is redrawn.
  static void display_windows_needing_display();

  /// Views tell their window when they leave it, so it holds no pointer to
  /// a view it no longer shows.
  void view_will_leave(NSView* view);

 protected:
  /// Runs on the last release; the content view is released with it.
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
