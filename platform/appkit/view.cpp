#include "appkit/view.h"

#include <algorithm>
#include <cmath>

#include "appkit/window.h"

namespace {

// Tags are unique in the process, so a stale tag never removes a rectangle
// that another view installed later.
NSTrackingRectTag gNextTrackingTag = 1;

bool SuperviewIsFlipped(const NSView* view) {
  return view->superview() && view->superview()->isFlipped();
}

// Whether a mouse location in a view's own coordinates falls inside `r`.
// The pixel row at the view's top edge belongs to the view whichever way
// its y axis points: a flipped view includes its top (minimum y) edge, an
// unflipped one its top (maximum y) edge.
bool MouseInRect(NSPoint p, NSRect r, bool flipped) {
  if (p.x < r.x || p.x >= r.x + r.width) return false;
  if (flipped) return p.y >= r.y && p.y < r.y + r.height;
  return p.y > r.y && p.y <= r.y + r.height;
}

// One step up: a point in `view`'s coordinates into its superview's (the
// window's for a view without superview).
NSPoint ToSuperview(const NSView* view, NSPoint p) {
  NSRect f = view->frame();
  CGFloat d = p.y;
  if (view->isFlipped() != SuperviewIsFlipped(view)) d = f.height - d;
  return {p.x + f.x, d + f.y};
}

// One step down: a point in the superview's coordinates into `view`'s.
NSPoint FromSuperview(const NSView* view, NSPoint p) {
  NSRect f = view->frame();
  CGFloat d = p.y - f.y;
  if (view->isFlipped() != SuperviewIsFlipped(view)) d = f.height - d;
  return {p.x - f.x, d};
}

NSPoint ToWindow(const NSView* view, NSPoint p) {
  for (const NSView* v = view; v; v = v->superview()) p = ToSuperview(v, p);
  return p;
}

NSPoint FromWindow(const NSView* view, NSPoint p) {
  if (!view) return p;
  return FromSuperview(view, FromWindow(view->superview(), p));
}

}  // namespace

NSView::NSView(NSRect frame) : frame_(frame) {}

NSView::~NSView() {
  for (const Ref<NSView>& sub : subviews_) {
    sub->superview_ = nullptr;
    sub->set_window(nullptr);
    sub->setNextResponder(nullptr);
  }
}

void NSView::setFrame(NSRect frame) {
  frame_ = frame;
  needs_display_ = true;
}

NSRect NSView::bounds() const { return {0, 0, frame_.width, frame_.height}; }

void NSView::addSubview(NSView* view) {
  if (!view || view == this || isDescendantOf(view)) return;
  Ref<NSView> held = retained(view);
  if (view->superview_) view->removeFromSuperview();
  subviews_.push_back(std::move(held));
  view->superview_ = this;
  view->setNextResponder(this);
  view->set_window(window_);
  view->setNeedsDisplay(true);
}

void NSView::removeFromSuperview() {
  NSView* parent = superview_;
  if (!parent) return;
  // The superview's reference goes at the end, once the view has left.
  Ref<NSView> held;
  auto& list = parent->subviews_;
  if (auto it = std::find(list.begin(), list.end(), this); it != list.end()) {
    held = std::move(*it);
    list.erase(it);
  }
  superview_ = nullptr;
  setNextResponder(nullptr);
  set_window(nullptr);
  parent->needs_display_ = true;
}

bool NSView::isDescendantOf(const NSView* view) const {
  for (const NSView* v = this; v; v = v->superview_) {
    if (v == view) return true;
  }
  return false;
}

void NSView::setNeedsDisplay(bool flag) { needs_display_ = flag; }

NSPoint NSView::convertPoint(NSPoint point, const NSView* view) const {
  return FromWindow(this, view ? ToWindow(view, point) : point);
}

NSPoint NSView::convertPointToView(NSPoint point, const NSView* view) const {
  NSPoint in_window = ToWindow(this, point);
  return view ? FromWindow(view, in_window) : in_window;
}

NSRect NSView::frame_in_window() const {
  NSPoint a = ToWindow(this, {0, 0});
  NSPoint b = ToWindow(this, {frame_.width, frame_.height});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

NSView* NSView::hitTest(NSPoint point) {
  NSPoint local = FromSuperview(this, point);
  if (!MouseInRect(local, bounds(), isFlipped())) return nullptr;
  // The last subview is drawn last, on top, so it is asked first.
  for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
    if (NSView* hit = (*it)->hitTest(local)) return hit;
  }
  return this;
}

bool NSView::mouseInRect(NSPoint point, NSRect rect) const {
  return MouseInRect(point, rect, isFlipped());
}

NSTrackingRectTag NSView::addTrackingRect(NSRect rect, NSResponder* owner, void* userData,
                                          bool assumeInside) {
  NSTrackingRectTag tag = gNextTrackingTag++;
  tracking_.push_back({tag, rect, owner, userData, assumeInside});
  return tag;
}

void NSView::removeTrackingRect(NSTrackingRectTag tag) {
  tracking_.erase(std::remove_if(tracking_.begin(), tracking_.end(),
                                 [tag](const TrackingRect& t) { return t.tag == tag; }),
                  tracking_.end());
}

void NSView::drawRect(NSRect) {}

void NSView::set_window(NSWindow* window) {
  if (window_ == window) return;
  if (window_) window_->view_will_leave(this);
  window_ = window;
  for (const Ref<NSView>& sub : subviews_) sub->set_window(window);
}
