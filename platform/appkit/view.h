/// @file
/// Views: rectangles of a window that draw themselves and receive events.
/// A view's frame is in its superview's coordinates (for the content view,
/// the window's: origin bottom left, y up); its bounds are its own, with the
/// origin at the top left and y down when it reports itself flipped.
#pragma once

#include <vector>

#include "api/api.h"
#include "appkit/geometry.h"
#include "appkit/responder.h"
#include "foundation/ref.h"

class NSWindow;

/// The number that names a tracking rectangle of a view; never 0.
using NSTrackingRectTag = long;

/// A rectangle of a window that draws itself and receives events.
class CAROMBLE_API NSView : public NSResponder {
 public:
  /// A view with the frame `frame` (initWithFrame:), in no window yet and
  /// marked for redrawing.
  explicit NSView(NSRect frame);
  const char* className() const override { return "NSView"; }

  /// The view's rectangle in its superview's coordinates.
  NSRect frame() const { return frame_; }
  /// Moves and resizes the view and marks it for redrawing. Subviews keep
  /// their frames: no view here asks to be stretched with its superview.
  void setFrame(NSRect frame);
  /// The view's own rectangle: origin (0, 0), the frame's size.
  NSRect bounds() const;
  /// The window the view is in; null for none.
  NSWindow* window() const { return window_; }
  /// The view this one is a subview of; null for none.
  NSView* superview() const { return superview_; }
  /// The subviews, in the order they were added.
  const std::vector<Ref<NSView>>& subviews() const { return subviews_; }
  /// Retains `view`, which leaves its former superview and joins this view's
  /// window. A null view, the view itself and one of its superviews are
  /// ignored.
  void addSubview(NSView* view);
  /// Takes the view out of its superview and releases the superview's
  /// reference to it.
  void removeFromSuperview();
  /// Whether the view is `view` or lies below it.
  bool isDescendantOf(const NSView* view) const;
  /// Records the flag; subviews keep their frames whatever it says.
  void setAutoresizesSubviews(bool flag) { autoresizes_ = flag; }
  /// The flag setAutoresizesSubviews recorded; false at first.
  bool autoresizesSubviews() const { return autoresizes_; }

  /// Marks the view for redrawing; the window system redraws marked views
  /// inside its wait for events, after due timers have fired, and on
  /// `updateWindows`. Nothing is drawn during the call.
  void setNeedsDisplay(bool flag);
  /// Whether the view is marked for redrawing.
  bool needsDisplay() const { return needs_display_; }

  /// Converts `point` from `view`'s coordinates (the window's when null)
  /// into this view's.
  NSPoint convertPoint(NSPoint point, const NSView* view) const;
  /// Converts `point` from this view's coordinates into `view`'s (the
  /// window's when null).
  NSPoint convertPointToView(NSPoint point, const NSView* view) const;
  /// The view's frame in its window's coordinates (origin bottom left, y up).
  NSRect frame_in_window() const;
  /// The deepest view at `point` (in the superview's coordinates, the
  /// window's for the content view), this one or a subview; null outside.
  NSView* hitTest(NSPoint point);
  /// Whether `point` (in this view's coordinates) falls inside `rect`: the
  /// pixel row along the view's top edge counts as inside, the one beyond
  /// its bottom edge as outside, whichever way the y axis points.
  bool mouseInRect(NSPoint point, NSRect rect) const;

  /// Mouse-entered/exited events go to `owner` when the pointer crosses
  /// `rect` (in this view's coordinates). With `assumeInside` false the
  /// first movement inside counts as an entry.
  NSTrackingRectTag addTrackingRect(NSRect rect, NSResponder* owner, void* userData,
                                    bool assumeInside);
  /// Stops the tracking rectangle `tag`. Unknown tags (0, a removed one) are
  /// ignored.
  void removeTrackingRect(NSTrackingRectTag tag);

  /// Draws the part `dirtyRect` of the view, called by the window system
  /// with the graphics context of the redraw current
  /// (NSGraphicsContext::currentContext). The default draws nothing.
  virtual void drawRect(NSRect dirtyRect);
  /// Whether the view's bounds have their origin at the top left with y
  /// down; false (bottom left, y up) by default.
  virtual bool isFlipped() const { return false; }
  /// An opaque view paints all of its area itself, so the window does not
  /// clear it to the background first.
  virtual bool isOpaque() const { return false; }

  /// Window system: joins or leaves a window (with the subviews).
  void set_window(NSWindow* window);
  /// Window system: the flag is cleared before the view draws.
  void clear_needs_display() { needs_display_ = false; }

  /// One tracking rectangle of the view (addTrackingRect).
  struct TrackingRect {
    NSTrackingRectTag tag;  ///< Its number.
    NSRect rect;            ///< The rectangle, in the view's coordinates.
    NSResponder* owner;     ///< Who hears of entries and exits; not retained, as on the platform.
    void* userData;         ///< The caller's value, handed back with the events.
    bool inside;            ///< Whether the pointer is inside, as last seen.
  };
  /// Window system: the view's tracking rectangles.
  const std::vector<TrackingRect>& tracking_rects() const { return tracking_; }
  /// Window system: the view's tracking rectangles, to record entries and
  /// exits.
  std::vector<TrackingRect>& tracking_rects() { return tracking_; }

 protected:
  /// Runs on the last release; the subviews are released with the view.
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
