// Windows: a content area on the screen showing one content view, with a
// backing surface and one graphics context on it that live as long as the
// window. Frames are in screen coordinates with the origin at the bottom left
// of the main screen and y up; this class is the one place that converts
// them to the host's top-left coordinates.
#pragma once

#include <string>
#include <vector>

#include <cairo.h>

#include "appkit/responder.h"
#include "appkit/view.h"
#include "cg/cg_context.h"
#include "cg/ns_graphics_context.h"
#include "foundation/notification.h"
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
  // Delivered by `close` before it returns.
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
  // coordinates (bottom-left origin). The window starts hidden.
  NSWindow(NSRect contentRect, unsigned styleMask, NSBackingStoreType backing, bool defer);
  const char* className() const override { return "NSWindow"; }

  void setTitle(NSString* title);
  NSString* title() const { return title_; }
  void setContentView(NSView* view);
  NSView* contentView() const { return content_view_; }
  void setDelegate(NSWindowDelegate* delegate) { delegate_ = delegate; }
  NSWindowDelegate* delegate() const { return delegate_; }
  unsigned styleMask() const { return style_mask_; }

  // The frame of the content area, in screen coordinates.
  NSRect contentRect() const { return content_rect_; }
  NSRect frame() const { return content_rect_; }
  void setFrameOrigin(NSPoint origin);
  void center();
  void orderFrontRegardless();
  bool isVisible() const { return visible_; }
  bool isKeyWindow() const { return key_; }

  bool makeFirstResponder(NSResponder* responder);
  NSResponder* firstResponder() const { return first_responder_; }

  bool isReleasedWhenClosed() const { return released_when_closed_; }
  void setReleasedWhenClosed(bool flag) { released_when_closed_ = flag; }
  // Takes the window off the screen, tells the delegate `windowWillClose:`
  // before it returns, and releases the window when it is released when
  // closed: a caller must not touch it afterwards.
  void close();
  // The close box: asks the delegate `windowShouldClose:` and closes on yes.
  void performClose(NSObject* sender);

  // Routes an event addressed to this window to its views.
  void sendEvent(NSEvent* event);
  // Redraws the marked views into the backing surface and presents it.
  void displayIfNeeded();
  void display();

  // The window's graphics context, valid for the window's whole life.
  NSGraphicsContext* graphicsContext() const { return graphics_context_; }
  host::WindowId hostWindow() const { return host_window_; }

  // Every window on screen or hidden but not closed, oldest first.
  static const std::vector<NSWindow*>& windows();
  static NSWindow* windowForHost(host::WindowId id);
  // What the application's event wait calls before it sleeps, and what
  // `updateWindows` calls: every window with marked views is redrawn.
  static void displayWindowsNeedingDisplay();

 protected:
  ~NSWindow() override;

 private:
  NSRect content_rect_;
  unsigned style_mask_;
  NSString* title_ = nullptr;
  NSView* content_view_ = nullptr;
  NSWindowDelegate* delegate_ = nullptr;
  NSResponder* first_responder_ = nullptr;
  host::WindowId host_window_ = 0;
  cairo_surface_t* surface_ = nullptr;
  CGContextRef context_ = nullptr;
  NSGraphicsContext* graphics_context_ = nullptr;
  bool visible_ = false;
  bool key_ = false;
  bool released_when_closed_ = true;
  bool closed_ = false;
};
