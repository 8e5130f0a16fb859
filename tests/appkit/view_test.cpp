#include "appkit_fixture.h"

namespace {

struct Conversion {
  bool content_flipped;
  bool sub_flipped;
  NSPoint in_window;  // bottom-left origin of the 200 × 100 content area
  NSPoint in_content;
  NSPoint in_sub;     // a 40 × 20 subview at (10, 30) in the content view
};

constexpr Conversion kConversions[] = {
    // The content area's top-left corner.
    {true, true, {0, 100}, {0, 0}, {-10, -30}},
    {false, false, {0, 100}, {0, 100}, {-10, 70}},
    // The subview's own origin: its top-left corner when flipped, its
    // bottom-left one when not.
    {true, true, {10, 70}, {10, 30}, {0, 0}},
    {true, false, {10, 50}, {10, 50}, {0, 0}},
    {false, true, {10, 50}, {10, 50}, {0, 0}},
    {false, false, {10, 30}, {10, 30}, {0, 0}},
};

TEST_F(AppkitTest, ConvertPointFromTheWindowIntoFlippedAndUnflippedViews) {
  for (const Conversion& c : kConversions) {
    NSWindow* w = make_window(0, 0, 200, 100);
    const Ref<RecordingView> content =
        make<RecordingView>(NSRect{0, 0, 1, 1}, c.content_flipped, nullptr);
    const Ref<RecordingView> sub =
        make<RecordingView>(NSRect{10, 30, 40, 20}, c.sub_flipped, nullptr);
    w->setContentView(content.get());
    content->addSubview(sub.get());
    NSPoint p = content->convertPoint(c.in_window, nullptr);
    EXPECT_EQ(p.x, c.in_content.x);
    EXPECT_EQ(p.y, c.in_content.y);
    NSPoint s = sub->convertPoint(c.in_window, nullptr);
    EXPECT_EQ(s.x, c.in_sub.x);
    EXPECT_EQ(s.y, c.in_sub.y);
    // And back: from the subview through the window, and view to view.
    NSPoint back = sub->convertPointToView(s, nullptr);
    EXPECT_EQ(back.x, c.in_window.x);
    EXPECT_EQ(back.y, c.in_window.y);
    NSPoint across = content->convertPoint(s, sub.get());
    EXPECT_EQ(across.x, c.in_content.x);
    EXPECT_EQ(across.y, c.in_content.y);
    w->close();
  }
}

TEST_F(AppkitTest, FrameInWindowOfANestedFlippedView) {
  NSWindow* w = make_window(0, 0, 200, 100);
  const Ref<RecordingView> content = make<RecordingView>(NSRect{0, 0, 1, 1}, true, nullptr);
  const Ref<RecordingView> sub = make<RecordingView>(NSRect{10, 30, 40, 20}, true, nullptr);
  w->setContentView(content.get());
  content->addSubview(sub.get());
  NSRect r = sub->frame_in_window();
  EXPECT_EQ(r.x, 10);
  EXPECT_EQ(r.y, 100 - 30 - 20);
  EXPECT_EQ(r.width, 40);
  EXPECT_EQ(r.height, 20);
}

TEST_F(AppkitTest, SubviewsJoinTheWindowAndAreRetainedByTheirSuperview) {
  NSWindow* w = make_window(0, 0, 200, 100);
  const Ref<NSView> content = make<NSView>(NSRect{0, 0, 1, 1});
  const Ref<NSView> a = make<NSView>(NSRect{0, 0, 10, 10});
  const Ref<NSView> b = make<NSView>(NSRect{0, 0, 10, 10});
  a->addSubview(b.get());
  content->addSubview(a.get());
  EXPECT_EQ(b->window(), nullptr) << "no window yet";
  w->setContentView(content.get());
  EXPECT_EQ(a->window(), w);
  EXPECT_EQ(b->window(), w);
  EXPECT_EQ(b->nextResponder(), a.get());
  EXPECT_EQ(a->retainCount(), 2u);
  content->addSubview(content.get());  // a view cannot contain itself
  a->addSubview(content.get());        // nor one of its ancestors
  EXPECT_EQ(content->superview(), nullptr);
  const Ref<NSView> held = retained(b.get());
  b->removeFromSuperview();
  EXPECT_EQ(b->window(), nullptr);
  EXPECT_EQ(b->superview(), nullptr);
  EXPECT_EQ(b->retainCount(), 2u);
}

struct Hit {
  double x, y;       // host coordinates, top-left origin
  const char* want;  // name of the view hit, or "" for none
};

constexpr Hit kHits[] = {
    {0, 0, "content"},       // the very top-left pixel belongs to the content view
    {199, 99, "content"},    // and the bottom-right one
    {10, 30, "sub"},         // the subview's top-left pixel
    {49, 49, "sub"},         // its bottom-right one
    {50, 30, "content"},     // just right of it
    {10, 50, "content"},     // just below it
    {200, 10, ""},           // right of the content area
    {10, 100, ""},           // below it
};

TEST_F(AppkitTest, HitTestingFindsTheDeepestViewUnderThePointer) {
  for (bool flipped : {true, false}) {
    NSWindow* w = make_window(0, 0, 200, 100);
    const Ref<RecordingView> content = make<RecordingView>(NSRect{0, 0, 1, 1}, flipped, nullptr);
    content->name = "content";
    // The same place on the screen whichever way the content view's y runs.
    const Ref<RecordingView> sub = make<RecordingView>(
        flipped ? NSRect{10, 30, 40, 20} : NSRect{10, 50, 40, 20}, flipped, nullptr);
    sub->name = "sub";
    w->setContentView(content.get());
    content->addSubview(sub.get());
    for (const Hit& h : kHits) {
      const Ref<NSEvent> e = event(w, host::EventKind::kMouseDown, h.x, h.y);
      auto* hit = dynamic_cast<RecordingView*>(content->hitTest(e->locationInWindow()));
      EXPECT_EQ(hit ? hit->name : std::string(), h.want)
          << "at " << h.x << "," << h.y << (flipped ? " flipped" : " unflipped");
    }
    w->close();
  }
}

TEST_F(AppkitTest, TrackingRectanglesHaveUniqueTagsAndStaleTagsAreIgnored) {
  const Ref<NSView> a = make<NSView>(NSRect{0, 0, 10, 10});
  const Ref<NSView> b = make<NSView>(NSRect{0, 0, 10, 10});
  NSTrackingRectTag t1 = a->addTrackingRect({0, 0, 5, 5}, a.get(), nullptr, false);
  NSTrackingRectTag t2 = b->addTrackingRect({0, 0, 5, 5}, b.get(), nullptr, false);
  EXPECT_NE(t1, 0);
  EXPECT_NE(t1, t2);
  a->removeTrackingRect(t2);  // another view's tag
  a->removeTrackingRect(0);
  EXPECT_EQ(a->tracking_rects().size(), 1u);
  a->removeTrackingRect(t1);
  EXPECT_TRUE(a->tracking_rects().empty());
}

}  // namespace
