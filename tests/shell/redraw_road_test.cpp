// The road of a frame: a background timer that only marks the window, with
// no input arriving, gets it redrawn at the timer's rate by the wait
// itself; drawing into the context of an earlier redraw, from the timer,
// lands in the window's backing surface.
#include <vector>

#include "shell_window_fixture.h"

namespace {

std::vector<host::Instant> g_draws;
NSWindow* g_window = nullptr;
CGContextRef g_captured = nullptr;

void CountDraw(NSView*, CGContextRef context, CGRect, void*) {
  g_draws.push_back(host::Current().now());
  g_captured = context;
}

void MarkOnly() { TrelInvalWindow(g_window); }

// Keeps the window open through the quit, for a look at it afterwards.
SInt32 StayOpen(NSWindow*, void*) { return -2; }

void DrawOutsideARedraw() {
  // The context of the last redraw is still the window's own.
  CGContextSetRGBFillColor(g_captured, 1, 0, 0, 1);
  CGContextFillRect(g_captured, CGRectMake(0, 0, 4, 4));
}

class RedrawRoadTest : public ShellWindowTest {
 protected:
  void TearDown() override {
    TrelBackgroundWithDuration(nullptr, 0);
    ShellWindowTest::TearDown();
  }
};

TEST_F(RedrawRoadTest, ATimerThatOnlyMarksTheWindowGetsItRedrawnAtItsRate) {
  install("1 quit\n");
  g_draws.clear();
  g_window = TrelNewWindow(0, 0, 40, 30, "", true);
  TrelSetWindowHandler(g_window, nullptr, nullptr, CountDraw, nullptr, nullptr, nullptr);
  TrelBackgroundWithDuration(MarkOnly, 0.1);
  run();
  // The first redraw at 0, then one after every firing until the quit at 1 s.
  ASSERT_GE(g_draws.size(), 10u);
  EXPECT_LE(g_draws.size(), 11u);
  EXPECT_EQ(g_draws[0], 0);
  for (std::size_t i = 1; i < g_draws.size(); ++i) {
    EXPECT_EQ(g_draws[i] - g_draws[i - 1], 100'000) << "redraw " << i;
  }
}

TEST_F(RedrawRoadTest, DrawingFromTheTimerLandsInTheBackingSurface) {
  install("0.15 quit\n");
  g_draws.clear();
  g_window = TrelNewWindow(0, 0, 40, 30, "", true);
  TrelSetWindowHandler(g_window, nullptr, nullptr, CountDraw, StayOpen, nullptr, nullptr);
  TrelBackgroundWithDuration(DrawOutsideARedraw, 0.1);
  run();
  // The window was drawn once (nothing marked it again); the timer's red
  // square is in its surface, where the next redraw would cover it.
  ASSERT_EQ(g_draws.size(), 1u);
  cairo_surface_t* surface = g_window->backing_surface();
  EXPECT_EQ(pixel(surface, 0, 0), 0xffff0000u);
  EXPECT_EQ(pixel(surface, 4, 4), 0xffffffffu);
  TrelInvalWindow(g_window);
  NSWindow::display_windows_needing_display();
  EXPECT_EQ(pixel(surface, 0, 0), 0xffffffffu) << "a redraw starts from the window's white";
}

}  // namespace
