/*
 * Draws recording views in headless windows and checks the result three ways: the order of draw
 * calls in a log, the host's count of presents, and pixels of the backing surface.
 * display_windows_needing_display() redraws what is marked, while window->display() redraws at
 * once. Either path reaches a view's drawRect, which logs the dirty size and then runs the case's
 * on_draw hook. The host must be installed before a window is made, which the base SetUp takes
 * care of.
 */
#include "appkit_fixture.h"
#include "cg/cg_context.h"
#include "cg/ns_graphics_context.h"

namespace {

constexpr std::uint32_t kWhite = 0xffffffff;
constexpr std::uint32_t kBlack = 0xff000000;
constexpr std::uint32_t kRed = 0xffff0000;

// For use from on_draw: outside a redraw currentContext() is null.
CGContextRef Current() { return NSGraphicsContext::currentContext()->graphicsPort(); }

class DrawingTest : public AppkitTest {
 protected:
  void SetUp() override {
    AppkitTest::SetUp();
    window = make_window(0, 0, 40, 30);
    // The 1x1 frame does not last: as content view it grows to the window's 40x30, the size the
    // draw log shows.
    view = SetContentView(window, make<RecordingView>(NSRect{0, 0, 1, 1}, true, &log));
  }
  int presents() const { return host_->window(window->host_window())->presents; }

  NSWindow* window = nullptr;
  RecordingView* view = nullptr;
  // Views write here through a raw pointer, even from a destructor, so it must outlive them;
  // TearDown closes the windows while it still exists.
  std::vector<std::string> log;
};

TEST_F(DrawingTest, MarkedViewsAreRedrawnOnlyWhenTheWindowSystemDisplays) {
  // A new window starts out marked, so the first pass draws without any setNeedsDisplay().
  NSWindow::display_windows_needing_display();
  EXPECT_EQ(log, (std::vector<std::string>{"v draw 40x30"}));
  EXPECT_EQ(presents(), 1);
  NSWindow::display_windows_needing_display();
  EXPECT_EQ(log.size(), 1u) << "nothing marked, nothing drawn";
  EXPECT_EQ(presents(), 1);
  view->setNeedsDisplay(true);
  EXPECT_EQ(log.size(), 1u) << "marking draws nothing by itself";
  NSWindow::display_windows_needing_display();
  EXPECT_EQ(log.size(), 2u);
  EXPECT_EQ(presents(), 2);
}

TEST_F(DrawingTest, ARedrawOfAViewRedrawsItsSubviewsToo) {
  auto* sub = AddSubview(view, make<RecordingView>(NSRect{5, 5, 10, 10}, true, &log));
  sub->name = "sub";
  // Uses up the initial marks, so the passes below show the effect of one mark each.
  NSWindow::display_windows_needing_display();
  log.clear();
  sub->setNeedsDisplay(true);
  NSWindow::display_windows_needing_display();
  EXPECT_EQ(log, (std::vector<std::string>{"sub draw 10x10"}));
  log.clear();
  view->setNeedsDisplay(true);
  NSWindow::display_windows_needing_display();
  EXPECT_EQ(log, (std::vector<std::string>{"v draw 40x30", "sub draw 10x10"}));
}

// A subview that takes a sibling out of the window while it draws.
class RemovingView : public RecordingView {
 public:
  using RecordingView::RecordingView;
  void drawRect(NSRect dirty) override {
    RecordingView::drawRect(dirty);
    // The removal may destroy the victim, so the pointer is cleared right after and a later redraw
    // does not use it.
    if (victim) victim->removeFromSuperview();
    victim = nullptr;
  }
  // Not retained, so that the superview's reference is the last one.
  NSView* victim = nullptr;
};

// A view that notes its own end.
class EndingView : public RecordingView {
 public:
  EndingView(std::vector<std::string>* log) : RecordingView({20, 5, 10, 10}, true, log) {
    name = "later";
  }

 protected:
  // The log pointer and the name belong to the base class, which is still intact while this body
  // runs.
  ~EndingView() override { note("gone"); }
};

TEST_F(DrawingTest, ASiblingRemovedDuringARedrawIsNeitherDrawnNorTouchedAfterItGoes) {
  // Added first, so it draws first and removes its sibling before that one's turn. The log must
  // then hold "later gone" and no "later draw".
  auto* first = AddSubview(view, make<RemovingView>(NSRect{5, 5, 10, 10}, true, &log));
  first->name = "first";
  // The superview holds the only reference.
  first->victim = AddSubview(view, make<EndingView>(&log));
  NSWindow::display_windows_needing_display();
  EXPECT_EQ(log, (std::vector<std::string>{"v draw 40x30", "first draw 10x10", "later gone"}));
  EXPECT_EQ(view->subviews().size(), 1u);
}

TEST_F(DrawingTest, EachRedrawStartsOnWhiteWithAFreshFlippedState) {
  // The hook is a plain function pointer, so its lambda cannot capture. The colour, clip and shift
  // set after the fill are there to spoil the next redraw if they survived: pixel (3, 1) lies in
  // the 4x2 fill but outside the 1x1 clip.
  view->on_draw = [](RecordingView*) {
    CGContextRef c = Current();
    EXPECT_TRUE(NSGraphicsContext::currentContext()->isFlipped());
    // The default fill is black: whatever the previous redraw set is gone.
    CGContextFillRect(c, CGRectMake(0, 0, 4, 2));
    CGContextSetRGBFillColor(c, 1, 0, 0, 1);
    CGContextClipToRect(c, CGRectMake(0, 0, 1, 1));
    CGContextTranslateCTM(c, 100, 100);
  };
  // Leftovers in the surface that the next redraw must cover.
  window->display();
  EXPECT_EQ(pixel(window, 0, 0), kBlack) << "a flipped context starts at the top left";
  EXPECT_EQ(pixel(window, 3, 1), kBlack);
  EXPECT_EQ(pixel(window, 4, 0), kWhite) << "the rest of the view was cleared to white";
  EXPECT_EQ(pixel(window, 39, 29), kWhite);
  window->display();
  EXPECT_EQ(pixel(window, 3, 1), kBlack) << "no clip, no transform, no colour kept";
}

TEST_F(DrawingTest, ContextCapturedInARedrawStaysValidAndDrawsIntoTheBackingSurface) {
  // Static so that the lambda can reach it without a capture.
  static CGContextRef captured;
  captured = nullptr;
  view->on_draw = [](RecordingView*) { captured = Current(); };
  window->display();
  ASSERT_NE(captured, nullptr);
  EXPECT_EQ(NSGraphicsContext::currentContext(), nullptr) << "no current context outside a redraw";
  int before = presents();
  // Drawing from a timer, outside any redraw.
  CGContextSetRGBFillColor(captured, 1, 0, 0, 1);
  CGContextFillRect(captured, CGRectMake(10, 10, 2, 2));
  // The context keeps its flipped coordinates after the redraw: with a bottom-left origin the
  // square would cover rows 18 and 19 instead.
  EXPECT_EQ(pixel(window, 10, 10), kRed);
  EXPECT_EQ(presents(), before) << "the host shows it with the next redraw";
  window->display();
  EXPECT_EQ(pixel(window, 10, 10), kWhite) << "a redraw never shows leftovers";
  EXPECT_EQ(captured, window->graphicsContext()->graphicsPort()) << "one context per window";
}

TEST_F(DrawingTest, SubviewsDrawInTheirOwnCoordinatesClippedToTheirArea) {
  auto* sub = AddSubview(view, make<RecordingView>(NSRect{10, 5, 8, 6}, true, &log));
  auto* low = AddSubview(view, make<RecordingView>(NSRect{20, 5, 8, 6}, false, &log));
  // The subviews are 8x6, so the 100x100 fill from -50 covers them entirely and anything red
  // outside would mean a missing clip.
  auto fill_all = [](RecordingView*) {
    CGContextRef c = Current();
    CGContextFillRect(c, CGRectMake(0, 0, 2, 1));  // origin corner
    CGContextSetRGBFillColor(c, 1, 0, 0, 1);
    CGContextFillRect(c, CGRectMake(-50, -50, 100, 100));  // everything, clipped
  };
  view->on_draw = [](RecordingView*) {
    CGContextSetRGBFillColor(Current(), 0, 0, 1, 1);
    CGContextFillRect(Current(), CGRectMake(0, 0, 40, 30));
  };
  sub->on_draw = fill_all;
  low->on_draw = fill_all;
  window->display();
  EXPECT_EQ(pixel(window, 9, 5), 0xff0000ffu) << "outside the subview: the content's blue";
  // The first subview spans columns 10 to 17 and rows 5 to 10, so (17, 10) is its last pixel and
  // (18, 10) and (10, 11) are the first ones beyond.
  EXPECT_EQ(pixel(window, 10, 5), kRed);
  EXPECT_EQ(pixel(window, 17, 10), kRed);
  EXPECT_EQ(pixel(window, 18, 10), 0xff0000ffu);
  EXPECT_EQ(pixel(window, 10, 11), 0xff0000ffu);
  // The unflipped subview's origin is its bottom-left corner; the black
  // corner was painted over in red, so check the colours only by place.
  EXPECT_EQ(pixel(window, 20, 10), kRed);
  EXPECT_EQ(pixel(window, 27, 5), kRed);
  EXPECT_EQ(pixel(window, 28, 5), 0xff0000ffu);
}

class HiDpiTest : public AppkitTest {
 protected:
  // Replaces the base SetUp instead of extending it, so one host is installed, at scale 2; the
  // inherited TearDown still removes it.
  void SetUp() override { install_host(2); }
};

TEST_F(HiDpiTest, AtScaleTwoTheSurfaceHasTwiceThePixelsAndDrawingStaysSharp) {
  NSWindow* w = make_window(0, 0, 40, 30);
  RecordingView* v = SetContentView(w, make<RecordingView>(NSRect{0, 0, 1, 1}, true, nullptr));
  v->on_draw = [](RecordingView*) {
    // A one-point line from (0, 0.5) to (10, 0.5) at width 1.
    CGContextRef c = Current();
    // Centred on y = 0.5, the stroke covers y from 0 to 1 and x from 0 to 10. At scale 2 that is
    // rows 0 and 1, columns 0 to 19, so (19, 1) is black and (0, 2) and (20, 0) stay white.
    CGContextSetLineWidth(c, 1);
    CGContextMoveToPoint(c, 0, 0.5f);
    CGContextAddLineToPoint(c, 10, 0.5f);
    CGContextStrokePath(c);
  };
  w->display();
  EXPECT_EQ(w->backingScaleFactor(), 2);
  EXPECT_EQ(cairo_image_surface_get_width(w->backing_surface()), 80);
  EXPECT_EQ(cairo_image_surface_get_height(w->backing_surface()), 60);
  // Two full pixel rows of black, nothing half-covered below them.
  EXPECT_EQ(pixel(w, 0, 0), kBlack);
  EXPECT_EQ(pixel(w, 19, 1), kBlack);
  EXPECT_EQ(pixel(w, 0, 2), kWhite);
  EXPECT_EQ(pixel(w, 20, 0), kWhite);
}

}  // namespace
