#include "appkit/window.h"

#include <malloc.h>

#include <algorithm>
#include <cmath>

#include "appkit/event.h"
#include "appkit/screen.h"
#include "cg/cg_cairo_context.h"

namespace {

std::vector<NSWindow*>& OpenWindows() {
  static std::vector<NSWindow*> list;
  return list;
}

long PixelCount(cairo_surface_t* s) {
  return long{cairo_image_surface_get_width(s)} * cairo_image_surface_get_height(s);
}

int Pixels(CGFloat points, int scale) {
  return std::max(1, static_cast<int>(std::lround(points * scale)));
}

// A view and every view below it, parents before children, each held so
// that a handler that removes views leaves the list valid.
void CollectViews(NSView* view, std::vector<Ref<NSView>>& out) {
  if (!view) return;
  out.push_back(retained(view));
  for (const Ref<NSView>& sub : view->subviews()) CollectViews(sub.get(), out);
}

}  // namespace

NSWindow::NSWindow(NSRect contentRect, unsigned styleMask, NSBackingStoreType, bool)
    : content_rect_(contentRect), style_mask_(styleMask), title_(make<NSString>()) {
  first_responder_ = this;
  open_host_window();
  make_backing_surface();
  context_.reset(
      CGCairoContextCreate(surface_.get(), content_rect_.width, content_rect_.height, true));
  // Nothing but the context draws into the backing surface once it is made.
  CGCairoContextSetSoleWriter(context_.get(), true);
  graphics_context_ = std::make_unique<NSGraphicsContext>(context_.get(), true);
}

// A draw handler may have kept the context; it stays a valid object (the
// graphics context retains it) until the last reference goes.
NSWindow::~NSWindow() {
  if (!closed_) close_host_window();
  take_content_view();
}

Ref<NSView> NSWindow::take_content_view() {
  Ref<NSView> old = std::move(content_view_);
  if (old) {
    old->set_window(nullptr);
    old->setNextResponder(nullptr);
  }
  return old;
}

host::ScreenRect NSWindow::host_rect() const {
  // The one conversion from the window system's bottom-left screen
  // coordinates to the host's top-left ones.
  host::ScreenRect screen = host::Current().screen_frame();
  host::ScreenRect r;
  r.x = screen.x + static_cast<int>(std::lround(content_rect_.x));
  r.y = screen.y + static_cast<int>(std::lround(screen.height - content_rect_.y -
                                                content_rect_.height));
  r.width = static_cast<int>(std::lround(content_rect_.width));
  r.height = static_cast<int>(std::lround(content_rect_.height));
  return r;
}

void NSWindow::open_host_window() {
  host::WindowRequest request;
  request.content = host_rect();
  request.title = title_->utf8();
  request.titled = style_mask_ & NSWindowStyleMaskTitled;
  request.closable = style_mask_ & NSWindowStyleMaskClosable;
  request.miniaturizable = style_mask_ & NSWindowStyleMaskMiniaturizable;
  request.resizable = style_mask_ & NSWindowStyleMaskResizable;
  host::Host& h = host::Current();
  host_window_ = h.create_window(request);
  scale_ = std::max(1, h.scale_factor(host_window_));
  surface_is_new_ = true;  // to this host window
  closed_ = false;
  OpenWindows().push_back(this);
}

void NSWindow::close_host_window() {
  auto& list = OpenWindows();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  if (host_window_) host::Current().close_window(host_window_);
  host_window_ = 0;
  visible_ = false;
  key_ = false;
}

void NSWindow::make_backing_surface() {
  surface_.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
                                            Pixels(content_rect_.width, scale_),
                                            Pixels(content_rect_.height, scale_)));
  cairo_surface_set_device_scale(surface_.get(), scale_, scale_);
  surface_is_new_ = true;
  // A window never shows uninitialised pixels, even before its first redraw.
  Handle<cairo_t, cairo_destroy> cr(cairo_create(surface_.get()));
  cairo_set_source_rgb(cr.get(), 1, 1, 1);
  cairo_paint(cr.get());
  if (context_) {
    CGCairoContextSetSurface(context_.get(), surface_.get(), content_rect_.width,
                             content_rect_.height, true);
  }
}

void NSWindow::setTitle(NSString* title) {
  title_ = title ? retained(title) : make<NSString>();
  if (host_window_) host::Current().set_title(host_window_, title_->utf8());
}

void NSWindow::setContentView(NSView* view) {
  if (view == content_view_.get()) return;
  Ref<NSView> incoming = retained(view);
  if (view) view->removeFromSuperview();
  take_content_view();
  content_view_ = std::move(incoming);
  if (!view) return;
  view->setFrame({0, 0, content_rect_.width, content_rect_.height});
  view->setNextResponder(this);
  view->set_window(this);
  std::vector<Ref<NSView>> all;
  CollectViews(view, all);
  for (const Ref<NSView>& v : all) v->setNeedsDisplay(true);
}

void NSWindow::setFrameOrigin(NSPoint origin) {
  content_rect_.x = origin.x;
  content_rect_.y = origin.y;
  if (host_window_) {
    host::ScreenRect r = host_rect();
    host::Current().move_window(host_window_, r.x, r.y);
  }
}

void NSWindow::center() {
  NSRect screen = NSScreen::mainScreen()->frame();
  setFrameOrigin({std::floor((screen.width - content_rect_.width) / 2),
                  std::floor((screen.height - content_rect_.height) / 2)});
}

void NSWindow::orderFrontRegardless() {
  // A window that is kept when closed can be shown again.
  if (closed_) {
    open_host_window();
    if (content_view_) content_view_->setNeedsDisplay(true);
  }
  displayIfNeeded();
  host::Current().show_window(host_window_);
  visible_ = true;
}

bool NSWindow::makeFirstResponder(NSResponder* responder) {
  if (!responder) responder = this;
  if (responder == first_responder_) return true;
  if (first_responder_ != this && !first_responder_->resignFirstResponder()) return false;
  first_responder_ = this;
  if (responder == this) return true;
  if (!responder->acceptsFirstResponder() || !responder->becomeFirstResponder()) return false;
  first_responder_ = responder;
  return true;
}

void NSWindow::view_will_leave(NSView* view) {
  if (auto* v = dynamic_cast<NSView*>(first_responder_); v && v->isDescendantOf(view)) {
    first_responder_ = this;
  }
  if (mouse_view_ && mouse_view_->isDescendantOf(view)) mouse_view_ = nullptr;
}

void NSWindow::post(void (NSWindowDelegate::*message)(NSNotification*), const char* name) {
  if (!delegate_) return;
  Ref<NSNotification> notification = make<NSNotification>(name, this);
  (delegate_->*message)(notification.get());
}

void NSWindow::close() {
  if (closed_) return;
  // The delegate may drop its last reference to the window during the
  // notification; the window lives until this call is done with it.
  Ref<NSWindow> alive = retained(this);
  post(&NSWindowDelegate::windowWillClose, "NSWindowWillCloseNotification");
  closed_ = true;
  close_host_window();
  // The reference a window released when closed gives up: the one its
  // creator had.
  if (released_when_closed_) release();
}

void NSWindow::performClose(NSObject*) {
  if (closed_) return;
  Ref<NSWindow> alive = retained(this);
  bool ok = delegate_ ? delegate_->windowShouldClose(this) : true;
  if (ok) close();
}

void NSWindow::set_key(bool key) {
  if (key == key_ || closed_) return;
  key_ = key;
  if (key) {
    post(&NSWindowDelegate::windowDidBecomeKey, "NSWindowDidBecomeKeyNotification");
    post(&NSWindowDelegate::windowDidBecomeMain, "NSWindowDidBecomeMainNotification");
  } else {
    post(&NSWindowDelegate::windowDidResignKey, "NSWindowDidResignKeyNotification");
    post(&NSWindowDelegate::windowDidResignMain, "NSWindowDidResignMainNotification");
  }
}

void NSWindow::track_pointer(NSEvent* event, bool inside_window) {
  std::vector<Ref<NSView>> views;
  CollectViews(content_view_.get(), views);
  NSPoint where = event->locationInWindow();
  for (const Ref<NSView>& v : views) {
    // Handlers may add or remove tracking rectangles, or whole views, so
    // each rectangle is looked up again by its tag before it is used.
    std::vector<NSTrackingRectTag> tags;
    for (const auto& t : v->tracking_rects()) tags.push_back(t.tag);
    for (NSTrackingRectTag tag : tags) {
      if (v->window() != this) break;
      auto& rects = v->tracking_rects();
      auto it = std::find_if(rects.begin(), rects.end(),
                             [tag](const NSView::TrackingRect& t) { return t.tag == tag; });
      if (it == rects.end()) continue;
      bool inside = inside_window && v->mouseInRect(v->convertPoint(where, nullptr), it->rect);
      if (inside == it->inside) continue;
      it->inside = inside;
      if (!it->owner) continue;
      host::InputEvent crossing = event->host_event();
      crossing.kind = inside ? host::EventKind::kMouseEntered : host::EventKind::kMouseExited;
      Ref<NSEvent> e = make<NSEvent>(crossing, this, content_rect_.height);
      (it->owner->*(inside ? &NSResponder::mouseEntered : &NSResponder::mouseExited))(e.get());
    }
  }
}

std::optional<NSWindow::Route> NSWindow::route_for(NSEventType type) {
  switch (type) {
    case NSEventTypeLeftMouseDown: return Route{Delivery::kPress, &NSResponder::mouseDown};
    case NSEventTypeRightMouseDown: return Route{Delivery::kPress, &NSResponder::rightMouseDown};
    case NSEventTypeOtherMouseDown: return Route{Delivery::kPress, &NSResponder::otherMouseDown};
    case NSEventTypeLeftMouseUp: return Route{Delivery::kRelease, &NSResponder::mouseUp};
    case NSEventTypeRightMouseUp: return Route{Delivery::kRelease, &NSResponder::rightMouseUp};
    case NSEventTypeOtherMouseUp: return Route{Delivery::kRelease, &NSResponder::otherMouseUp};
    case NSEventTypeLeftMouseDragged: return Route{Delivery::kDrag, &NSResponder::mouseDragged};
    case NSEventTypeRightMouseDragged:
      return Route{Delivery::kDrag, &NSResponder::rightMouseDragged};
    case NSEventTypeOtherMouseDragged:
      return Route{Delivery::kDrag, &NSResponder::otherMouseDragged};
    case NSEventTypeMouseMoved: return Route{Delivery::kMove, &NSResponder::mouseMoved};
    case NSEventTypeKeyDown: return Route{Delivery::kKey, &NSResponder::keyDown};
    case NSEventTypeKeyUp: return Route{Delivery::kKey, &NSResponder::keyUp};
    default: return std::nullopt;
  }
}

NSResponder* NSWindow::receiver_for(Delivery delivery, NSPoint where) {
  NSView* hit = content_view_ ? content_view_->hitTest(where) : nullptr;
  NSView* pressed = mouse_view_ ? mouse_view_ : hit;
  switch (delivery) {
    case Delivery::kPress:
      if (hit) mouse_view_ = hit;
      return hit;
    case Delivery::kRelease:
      mouse_view_ = nullptr;
      return pressed;
    case Delivery::kDrag: return pressed && pressed->window() == this ? pressed : nullptr;
    case Delivery::kMove: return accepts_mouse_moved_ && !closed_ ? hit : nullptr;
    case Delivery::kKey: return first_responder_;
  }
  return nullptr;
}

void NSWindow::sendEvent(NSEvent* event) {
  if (closed_) return;
  // A handler may close the window, or take away the view it was sent to;
  // both live until the event is done.
  Ref<NSWindow> alive = retained(this);
  NSEventType type = event->type();
  if (type == NSEventTypeAppKitDefined) {
    window_event(event->host_event());
  } else if (type == NSEventTypeMouseEntered || type == NSEventTypeMouseExited) {
    track_pointer(event, type == NSEventTypeMouseEntered);
  } else if (std::optional<Route> route = route_for(type)) {
    if (route->delivery == Delivery::kDrag || route->delivery == Delivery::kMove) {
      track_pointer(event, true);
    }
    Ref<NSResponder> receiver = retained(receiver_for(route->delivery, event->locationInWindow()));
    if (!receiver) return;
    if (type == NSEventTypeLeftMouseDown && receiver->acceptsFirstResponder()) {
      makeFirstResponder(receiver.get());
    }
    (receiver.get()->*route->method)(event);
  }
}

void NSWindow::window_event(const host::InputEvent& input) {
  switch (input.kind) {
    case host::EventKind::kCloseRequest:
      if (style_mask_ & NSWindowStyleMaskClosable) performClose(nullptr);
      break;
    case host::EventKind::kFocusIn: set_key(true); break;
    case host::EventKind::kFocusOut: set_key(false); break;
    case host::EventKind::kResized: resize_content(input.width, input.height); break;
    default: break;
  }
}

bool NSWindow::draw_marked(NSView* view, bool force) {
  // A view drawn again paints over its subviews, so they are drawn again too.
  bool draw = force || view->needsDisplay();
  Ref<NSView> alive = retained(view);
  if (draw) draw_view(view);
  bool drew = draw;
  // Held, so a redraw that removes a sibling leaves the list valid.
  std::vector<Ref<NSView>> subs = view->subviews();
  for (const Ref<NSView>& sub : subs) {
    if (sub->superview() == view) drew |= draw_marked(sub.get(), draw);
  }
  return drew;
}

void NSWindow::draw_view(NSView* view) {
  view->clear_needs_display();
  CGContextRef context = context_.get();
  NSRect r = view->frame_in_window();
  bool flipped = view->isFlipped();
  // A fresh state for every redraw: nothing a previous draw left in the
  // context (colours, clip, transform, saved states) reaches this one.
  CGCairoContextResetState(context, flipped);
  if (flipped) {
    CGContextTranslateCTM(context, r.x, content_rect_.height - r.y - r.height);
  } else {
    CGContextTranslateCTM(context, r.x, r.y);
  }
  NSRect bounds = view->bounds();
  CGContextClipToRect(context, bounds);
  if (!view->isOpaque()) {
    // What a window system does for a view that does not paint all of its
    // area: the window's background shows through, never older pixels.
    CGContextSaveGState(context);
    CGContextSetRGBFillColor(context, 1, 1, 1, 1);
    CGContextFillRect(context, bounds);
    CGContextRestoreGState(context);
  }
  graphics_context_->set_flipped(flipped);
  NSGraphicsContext* previous = NSGraphicsContext::currentContext();
  NSGraphicsContext::setCurrentContext(graphics_context_.get());
  view->drawRect(bounds);
  NSGraphicsContext::setCurrentContext(previous);
}

void NSWindow::displayIfNeeded() {
  if (closed_ || !content_view_) return;
  Ref<NSWindow> alive = retained(this);
  // The device scale follows the monitor the window is on.
  int scale = std::max(1, host::Current().scale_factor(host_window_));
  if (scale != scale_) {
    scale_ = scale;
    make_backing_surface();
    content_view_->setNeedsDisplay(true);
  }
  // A redraw of the whole window is a frame of the context's display
  // list, which draws again only what differs from the last frame; a
  // redraw of some views alone draws at once.
  const bool whole = content_view_->needsDisplay();
  if (whole) CGCairoContextBeginFrame(context_.get());
  const bool drew = draw_marked(content_view_.get(), false);
  // What the frame or the drawing changed is the damage, which is all the
  // host is asked to show again; a new surface is shown whole.
  if (whole || drew) CGCairoContextTakeDamage(context_.get(), damage_);
  if (drew && !closed_) {
    cairo_surface_flush(surface_.get());
    if (surface_is_new_) damage_.assign(1, host::kWholeSurface);
    const bool smaller = surface_is_new_ && PixelCount(surface_.get()) < presented_pixels_;
    surface_is_new_ = false;
    presented_pixels_ = PixelCount(surface_.get());
    host::Current().present(host_window_, surface_.get(), damage_);
    // The host has let go of the larger surface it showed before, and its
    // copies of it. Their memory came from the heap (past the first large
    // block freed, glibc serves blocks that size from it), which keeps
    // free memory unless asked: a window shrunk from a very large size
    // gives it back here.
    if (smaller) malloc_trim(0);
  }
}

void NSWindow::display() {
  if (content_view_) content_view_->setNeedsDisplay(true);
  displayIfNeeded();
}

void NSWindow::resize_content(int width, int height) {
  if (width <= 0 || height <= 0) return;
  if (width == static_cast<int>(std::lround(content_rect_.width)) &&
      height == static_cast<int>(std::lround(content_rect_.height))) {
    return;
  }
  // The top-left corner stays where it is on the screen.
  content_rect_.y += content_rect_.height - height;
  content_rect_.width = static_cast<CGFloat>(width);
  content_rect_.height = static_cast<CGFloat>(height);
  make_backing_surface();
  if (content_view_) content_view_->setFrame({0, 0, content_rect_.width, content_rect_.height});
  post(&NSWindowDelegate::windowDidResize, "NSWindowDidResizeNotification");
}

const std::vector<NSWindow*>& NSWindow::windows() { return OpenWindows(); }

NSWindow* NSWindow::window_for_host(host::WindowId id) {
  if (!id) return nullptr;
  for (NSWindow* w : OpenWindows()) {
    if (w->host_window_ == id) return w;
  }
  return nullptr;
}

void NSWindow::display_windows_needing_display() {
  // Held, so a redraw that closes another window leaves the list valid.
  std::vector<Ref<NSWindow>> list;
  for (NSWindow* w : OpenWindows()) list.push_back(retained(w));
  for (const Ref<NSWindow>& w : list) w->displayIfNeeded();
}
