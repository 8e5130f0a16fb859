#include "appkit/window.h"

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

int Pixels(CGFloat points, int scale) {
  return std::max(1, static_cast<int>(std::lround(points * scale)));
}

// A view and every view below it, parents before children.
void CollectViews(NSView* view, std::vector<NSView*>& out) {
  if (!view) return;
  out.push_back(view);
  for (NSView* sub : view->subviews()) CollectViews(sub, out);
}

}  // namespace

NSWindow::NSWindow(NSRect contentRect, unsigned styleMask, NSBackingStoreType, bool)
    : content_rect_(contentRect), style_mask_(styleMask), title_(new NSString()) {
  first_responder_ = this;
  openHostWindow();
  makeBackingSurface();
  context_ = CGCairoContextCreate(surface_, content_rect_.width, content_rect_.height, true);
  graphics_context_ = new NSGraphicsContext(context_, true);
}

NSWindow::~NSWindow() {
  if (!closed_) closeHostWindow();
  if (content_view_) {
    content_view_->setWindow(nullptr);
    content_view_->setNextResponder(nullptr);
    content_view_->release();
  }
  title_->release();
  // A draw handler may have kept the context; it stays a valid object (the
  // graphics context retains it) until the last reference goes.
  if (NSGraphicsContext::currentContext() == graphics_context_) {
    NSGraphicsContext::setCurrentContext(nullptr);
  }
  delete graphics_context_;
  CGContextRelease(context_);
  cairo_surface_destroy(surface_);
}

host::ScreenRect NSWindow::hostRect() const {
  // The one conversion from the window system's bottom-left screen
  // coordinates to the host's top-left ones.
  host::ScreenRect screen = host::current().screen_frame();
  host::ScreenRect r;
  r.x = screen.x + static_cast<int>(std::lround(content_rect_.x));
  r.y = screen.y + static_cast<int>(std::lround(screen.height - content_rect_.y -
                                                content_rect_.height));
  r.width = static_cast<int>(std::lround(content_rect_.width));
  r.height = static_cast<int>(std::lround(content_rect_.height));
  return r;
}

void NSWindow::openHostWindow() {
  host::WindowRequest request;
  request.content = hostRect();
  request.title = title_->utf8();
  request.titled = style_mask_ & NSWindowStyleMaskTitled;
  request.closable = style_mask_ & NSWindowStyleMaskClosable;
  request.miniaturizable = style_mask_ & NSWindowStyleMaskMiniaturizable;
  request.resizable = style_mask_ & NSWindowStyleMaskResizable;
  host::Host& h = host::current();
  host_window_ = h.create_window(request);
  scale_ = std::max(1, h.scale_factor(host_window_));
  closed_ = false;
  OpenWindows().push_back(this);
}

void NSWindow::closeHostWindow() {
  auto& list = OpenWindows();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  if (host_window_) host::current().close_window(host_window_);
  host_window_ = 0;
  visible_ = false;
  key_ = false;
}

void NSWindow::makeBackingSurface() {
  cairo_surface_t* s = cairo_image_surface_create(
      CAIRO_FORMAT_ARGB32, Pixels(content_rect_.width, scale_), Pixels(content_rect_.height, scale_));
  cairo_surface_set_device_scale(s, scale_, scale_);
  // A window never shows uninitialised pixels, even before its first redraw.
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_destroy(cr);
  if (surface_) cairo_surface_destroy(surface_);
  surface_ = s;
  if (context_) {
    CGCairoContextSetSurface(context_, surface_, content_rect_.width, content_rect_.height, true);
  }
}

void NSWindow::setTitle(NSString* title) {
  NSString* t = title ? title : new NSString();
  if (title) t->retain();
  title_->release();
  title_ = t;
  if (host_window_) host::current().set_title(host_window_, title_->utf8());
}

void NSWindow::setContentView(NSView* view) {
  if (view == content_view_) return;
  if (view) {
    view->retain();
    view->removeFromSuperview();
  }
  if (NSView* old = content_view_) {
    content_view_ = nullptr;
    old->setWindow(nullptr);
    old->setNextResponder(nullptr);
    old->release();
  }
  content_view_ = view;
  if (!view) return;
  view->setFrame({0, 0, content_rect_.width, content_rect_.height});
  view->setNextResponder(this);
  view->setWindow(this);
  for (NSView* v : [&] {
         std::vector<NSView*> all;
         CollectViews(view, all);
         return all;
       }()) {
    v->setNeedsDisplay(true);
  }
}

void NSWindow::setFrameOrigin(NSPoint origin) {
  content_rect_.x = origin.x;
  content_rect_.y = origin.y;
  if (host_window_) {
    host::ScreenRect r = hostRect();
    host::current().move_window(host_window_, r.x, r.y);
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
    openHostWindow();
    if (content_view_) content_view_->setNeedsDisplay(true);
  }
  displayIfNeeded();
  host::current().show_window(host_window_);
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

void NSWindow::viewWillLeave(NSView* view) {
  if (auto* v = dynamic_cast<NSView*>(first_responder_); v && v->isDescendantOf(view)) {
    first_responder_ = this;
  }
  if (mouse_view_ && mouse_view_->isDescendantOf(view)) mouse_view_ = nullptr;
}

void NSWindow::post(void (NSWindowDelegate::*message)(NSNotification*), const char* name) {
  if (!delegate_) return;
  auto* notification = new NSNotification(name, this);
  (delegate_->*message)(notification);
  notification->release();
}

void NSWindow::close() {
  if (closed_) return;
  // The delegate may drop its last reference to the window during the
  // notification; the window lives until this call is done with it.
  retain();
  post(&NSWindowDelegate::windowWillClose, "NSWindowWillCloseNotification");
  closed_ = true;
  closeHostWindow();
  bool release_now = released_when_closed_;
  release();
  if (release_now) release();
}

void NSWindow::performClose(NSObject*) {
  if (closed_) return;
  retain();
  bool ok = delegate_ ? delegate_->windowShouldClose(this) : true;
  if (ok) close();
  release();
}

void NSWindow::setKey(bool key) {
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

void NSWindow::trackPointer(NSEvent* event, bool inside_window) {
  // Handlers may add or remove tracking rectangles, or whole views, so each
  // rectangle is looked up again by its tag before it is used.
  std::vector<NSView*> views;
  CollectViews(content_view_, views);
  for (NSView* v : views) v->retain();
  NSPoint where = event->locationInWindow();
  for (NSView* v : views) {
    std::vector<NSTrackingRectTag> tags;
    for (const auto& t : v->trackingRects()) tags.push_back(t.tag);
    for (NSTrackingRectTag tag : tags) {
      if (v->window() != this) break;
      auto& rects = v->trackingRects();
      auto it = std::find_if(rects.begin(), rects.end(),
                             [tag](const NSView::TrackingRect& t) { return t.tag == tag; });
      if (it == rects.end()) continue;
      bool inside = inside_window && v->mouseInRect(v->convertPoint(where, nullptr), it->rect);
      if (inside == it->inside) continue;
      it->inside = inside;
      NSResponder* owner = it->owner;
      if (!owner) continue;
      host::InputEvent crossing = event->hostEvent();
      crossing.kind = inside ? host::EventKind::kMouseEntered : host::EventKind::kMouseExited;
      auto* e = new NSEvent(crossing, this, content_rect_.height);
      if (inside) {
        owner->mouseEntered(e);
      } else {
        owner->mouseExited(e);
      }
      e->release();
    }
  }
  for (NSView* v : views) v->release();
}

void NSWindow::sendEvent(NSEvent* event) {
  if (closed_) return;
  // A handler may close the window; it lives until the event is done.
  retain();
  NSPoint where = event->locationInWindow();
  auto hit = [&]() -> NSView* { return content_view_ ? content_view_->hitTest(where) : nullptr; };
  auto pressed = [&]() -> NSView* { return mouse_view_ ? mouse_view_ : hit(); };
  switch (event->type()) {
    case NSEventTypeLeftMouseDown:
    case NSEventTypeRightMouseDown:
    case NSEventTypeOtherMouseDown:
      if (NSView* v = hit()) {
        mouse_view_ = v;
        v->retain();
        if (event->type() == NSEventTypeLeftMouseDown && v->acceptsFirstResponder()) {
          makeFirstResponder(v);
        }
        if (event->type() == NSEventTypeLeftMouseDown) {
          v->mouseDown(event);
        } else if (event->type() == NSEventTypeRightMouseDown) {
          v->rightMouseDown(event);
        } else {
          v->otherMouseDown(event);
        }
        v->release();
      }
      break;
    case NSEventTypeLeftMouseUp:
    case NSEventTypeRightMouseUp:
    case NSEventTypeOtherMouseUp:
      if (NSView* v = pressed()) {
        mouse_view_ = nullptr;
        v->retain();
        if (event->type() == NSEventTypeLeftMouseUp) {
          v->mouseUp(event);
        } else if (event->type() == NSEventTypeRightMouseUp) {
          v->rightMouseUp(event);
        } else {
          v->otherMouseUp(event);
        }
        v->release();
      }
      break;
    case NSEventTypeLeftMouseDragged:
    case NSEventTypeRightMouseDragged:
    case NSEventTypeOtherMouseDragged:
      trackPointer(event, true);
      if (NSView* v = pressed(); v && v->window() == this) {
        v->retain();
        if (event->type() == NSEventTypeLeftMouseDragged) {
          v->mouseDragged(event);
        } else if (event->type() == NSEventTypeRightMouseDragged) {
          v->rightMouseDragged(event);
        } else {
          v->otherMouseDragged(event);
        }
        v->release();
      }
      break;
    case NSEventTypeMouseMoved:
      trackPointer(event, true);
      if (accepts_mouse_moved_ && !closed_) {
        if (NSView* v = hit()) {
          v->retain();
          v->mouseMoved(event);
          v->release();
        }
      }
      break;
    case NSEventTypeMouseEntered:
    case NSEventTypeMouseExited:
      trackPointer(event, event->type() == NSEventTypeMouseEntered);
      break;
    case NSEventTypeKeyDown:
    case NSEventTypeKeyUp: {
      NSResponder* r = first_responder_;
      r->retain();
      if (event->type() == NSEventTypeKeyDown) {
        r->keyDown(event);
      } else {
        r->keyUp(event);
      }
      r->release();
      break;
    }
    case NSEventTypeAppKitDefined:
      switch (event->hostEvent().kind) {
        case host::EventKind::kCloseRequest:
          if (style_mask_ & NSWindowStyleMaskClosable) performClose(nullptr);
          break;
        case host::EventKind::kFocusIn: setKey(true); break;
        case host::EventKind::kFocusOut: setKey(false); break;
        case host::EventKind::kResized:
          resizeContent(event->hostEvent().width, event->hostEvent().height);
          break;
        default: break;
      }
      break;
  }
  release();
}

bool NSWindow::drawMarked(NSView* view, bool force) {
  // A view drawn again paints over its subviews, so they are drawn again too.
  bool draw = force || view->needsDisplay();
  view->retain();
  if (draw) drawView(view);
  bool drew = draw;
  std::vector<NSView*> subs = view->subviews();
  for (NSView* sub : subs) {
    if (sub->superview() == view) drew |= drawMarked(sub, draw);
  }
  view->release();
  return drew;
}

void NSWindow::drawView(NSView* view) {
  view->clearNeedsDisplay();
  NSRect r = view->frameInWindow();
  bool flipped = view->isFlipped();
  // A fresh state for every redraw: nothing a previous draw left in the
  // context (colours, clip, transform, saved states) reaches this one.
  CGCairoContextResetState(context_, flipped);
  if (flipped) {
    CGContextTranslateCTM(context_, r.x, content_rect_.height - r.y - r.height);
  } else {
    CGContextTranslateCTM(context_, r.x, r.y);
  }
  NSRect bounds = view->bounds();
  CGContextClipToRect(context_, bounds);
  if (!view->isOpaque()) {
    // What a window system does for a view that does not paint all of its
    // area: the window's background shows through, never older pixels.
    CGContextSaveGState(context_);
    CGContextSetRGBFillColor(context_, 1, 1, 1, 1);
    CGContextFillRect(context_, bounds);
    CGContextRestoreGState(context_);
  }
  graphics_context_->setFlipped(flipped);
  NSGraphicsContext* previous = NSGraphicsContext::currentContext();
  NSGraphicsContext::setCurrentContext(graphics_context_);
  view->drawRect(bounds);
  NSGraphicsContext::setCurrentContext(previous);
}

void NSWindow::displayIfNeeded() {
  if (closed_ || !content_view_) return;
  retain();
  // The device scale follows the monitor the window is on.
  int scale = std::max(1, host::current().scale_factor(host_window_));
  if (scale != scale_) {
    scale_ = scale;
    makeBackingSurface();
    content_view_->setNeedsDisplay(true);
  }
  if (drawMarked(content_view_, false) && !closed_) {
    cairo_surface_flush(surface_);
    host::current().present(host_window_, surface_);
  }
  release();
}

void NSWindow::display() {
  if (content_view_) content_view_->setNeedsDisplay(true);
  displayIfNeeded();
}

void NSWindow::resizeContent(int width, int height) {
  if (width <= 0 || height <= 0) return;
  if (width == static_cast<int>(std::lround(content_rect_.width)) &&
      height == static_cast<int>(std::lround(content_rect_.height))) {
    return;
  }
  // The top-left corner stays where it is on the screen.
  content_rect_.y += content_rect_.height - height;
  content_rect_.width = static_cast<CGFloat>(width);
  content_rect_.height = static_cast<CGFloat>(height);
  makeBackingSurface();
  if (content_view_) content_view_->setFrame({0, 0, content_rect_.width, content_rect_.height});
  post(&NSWindowDelegate::windowDidResize, "NSWindowDidResizeNotification");
}

const std::vector<NSWindow*>& NSWindow::windows() { return OpenWindows(); }

NSWindow* NSWindow::windowForHost(host::WindowId id) {
  if (!id) return nullptr;
  for (NSWindow* w : OpenWindows()) {
    if (w->host_window_ == id) return w;
  }
  return nullptr;
}

void NSWindow::displayWindowsNeedingDisplay() {
  std::vector<NSWindow*> list = OpenWindows();
  for (NSWindow* w : list) w->retain();
  for (NSWindow* w : list) w->displayIfNeeded();
  for (NSWindow* w : list) w->release();
}
