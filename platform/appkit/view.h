// Views: rectangles of a window that draw themselves and receive events.
// A view's frame is in its superview's coordinates (for the content view,
// the window's: origin bottom left, y up); its bounds are its own, with the
// origin at the top left and y down when it reports itself flipped.
#pragma once

#include <vector>

#include "appkit/geometry.h"
#include "appkit/responder.h"
#include "foundation/ref.h"

class NSWindow;

using NSTrackingRectTag = long;

class NSView : public NSResponder {
 public:
  explicit NSView(NSRect frame);  // initWithFrame:
  const char* className() const override { return "NSView"; }

  NSRect frame() const { return frame_; }
  // Moves and resizes the view and marks it for redrawing. Subviews keep
  // their frames: no view here asks to be stretched with its superview.
  void setFrame(NSRect frame);
  // The view's own rectangle: origin (0, 0), the frame's size.
  NSRect bounds() const;
  NSWindow* window() const { return window_; }
  NSView* superview() const { return superview_; }
  const std::vector<Ref<NSView>>& subviews() const { return subviews_; }
  // Retains `view`, which leaves its former superview and joins this view's
  // window.
  void addSubview(NSView* view);
  // Takes the view out of its superview and releases the superview's
  // reference to it.
  void removeFromSuperview();
  bool isDescendantOf(const NSView* view) const;
  void setAutoresizesSubviews(bool flag) { autoresizes_ = flag; }
  bool autoresizesSubviews() const { return autoresizes_; }

  // Marks the view for redrawing; the window system redraws marked views
  // inside its wait for events, after due timers have fired, and on
  // `updateWindows`. Nothing is drawn during the call.
  void setNeedsDisplay(bool flag);
  bool needsDisplay() const { return needs_display_; }

  // Converts `point` from `view`'s coordinates (the window's when null)
  // into this view's, and back.
  NSPoint convertPoint(NSPoint point, const NSView* view) const;
  NSPoint convertPointToView(NSPoint point, const NSView* view) const;
  // The view's frame in its window's coordinates (origin bottom left, y up).
  NSRect frame_in_window() const;
  // The deepest view at `point` (in the superview's coordinates, the
  // window's for the content view), this one or a subview; null outside.
  NSView* hitTest(NSPoint point);
  // Whether `point` (in this view's coordinates) falls inside `rect`: the
  // pixel row along the view's top edge counts as inside, the one beyond
  // its bottom edge as outside, whichever way the y axis points.
  bool mouseInRect(NSPoint point, NSRect rect) const;

  // Mouse-entered/exited events go to `owner` when the pointer crosses
  // `rect` (in this view's coordinates). With `assumeInside` false the
  // first movement inside counts as an entry.
  NSTrackingRectTag addTrackingRect(NSRect rect, NSResponder* owner, void* userData,
                                    bool assumeInside);
  // Unknown tags (0, a removed one) are ignored.
  void removeTrackingRect(NSTrackingRectTag tag);

  // Drawing, called by the window system with the graphics context of the
  // redraw current (NSGraphicsContext::currentContext).
  virtual void drawRect(NSRect dirtyRect);
  virtual bool isFlipped() const { return false; }
  // An opaque view paints all of its area itself, so the window does not
  // clear it to the background first.
  virtual bool isOpaque() const { return false; }

  // Window system: joins or leaves a window (with the subviews).
  void set_window(NSWindow* window);
  // Window system: the flag is cleared before the view draws.
  void clear_needs_display() { needs_display_ = false; }

  struct TrackingRect {
    NSTrackingRectTag tag;
    NSRect rect;
    NSResponder* owner;  // not retained, as on the platform
    void* userData;
    bool inside;
  };
  const std::vector<TrackingRect>& tracking_rects() const { return tracking_; }
  std::vector<TrackingRect>& tracking_rects() { return tracking_; }

 protected:
  ~NSView() override;

 private:
  NSRect frame_;
  NSWindow* window_ = nullptr;
  NSView* superview_ = nullptr;
  std::vector<Ref<NSView>> subviews_;
  std::vector<TrackingRect> tracking_;
  bool autoresizes_ = false;
  bool needs_display_ = true;
};
