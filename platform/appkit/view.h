// Views: rectangles of a window that draw themselves and receive events.
// A view's frame is in its superview's coordinates (for the content view,
// the window's: origin bottom left, y up); its bounds are its own, with the
// origin at the top left and y down when it reports itself flipped.
#pragma once

#include <vector>

#include "appkit/geometry.h"
#include "appkit/responder.h"

class NSWindow;

using NSTrackingRectTag = long;

class NSView : public NSResponder {
 public:
  explicit NSView(NSRect frame);  // initWithFrame:
  const char* className() const override { return "NSView"; }

  NSRect frame() const { return frame_; }
  void setFrame(NSRect frame);
  NSRect bounds() const;
  NSWindow* window() const { return window_; }
  NSView* superview() const { return superview_; }
  const std::vector<NSView*>& subviews() const { return subviews_; }
  // Retains `view`, which joins this view's window.
  void addSubview(NSView* view);
  void setAutoresizesSubviews(bool flag) { autoresizes_ = flag; }
  bool autoresizesSubviews() const { return autoresizes_; }

  // Marks the view for redrawing; the window system redraws marked views
  // inside its wait for events, after due timers have fired.
  void setNeedsDisplay(bool flag);
  bool needsDisplay() const { return needs_display_; }

  // Converts `point` from `view`'s coordinates (the window's when null)
  // into this view's.
  NSPoint convertPoint(NSPoint point, NSView* view) const;

  // Mouse-entered/exited events go to `owner` when the pointer crosses
  // `rect` (in this view's coordinates).
  NSTrackingRectTag addTrackingRect(NSRect rect, NSResponder* owner, void* userData,
                                    bool assumeInside);
  void removeTrackingRect(NSTrackingRectTag tag);

  // Drawing, called by the window system with the graphics context of the
  // redraw current (NSGraphicsContext::currentContext).
  virtual void drawRect(NSRect dirtyRect);
  virtual bool isFlipped() const { return false; }
  virtual bool isOpaque() const { return false; }

  // Window system: joins or leaves a window (with the subviews).
  void setWindow(NSWindow* window);

  struct TrackingRect {
    NSTrackingRectTag tag;
    NSRect rect;
    NSResponder* owner;
    void* userData;
    bool inside;
  };
  const std::vector<TrackingRect>& trackingRects() const { return tracking_; }
  std::vector<TrackingRect>& trackingRects() { return tracking_; }

 protected:
  ~NSView() override;

 private:
  NSRect frame_;
  NSWindow* window_ = nullptr;
  NSView* superview_ = nullptr;
  std::vector<NSView*> subviews_;
  std::vector<TrackingRect> tracking_;
  NSTrackingRectTag next_tag_ = 1;
  bool autoresizes_ = true;
  bool needs_display_ = true;
};
