// The gtk backend on a real X server (Xvfb, no window manager): windows
// show what is presented, real input arrives as host events, the wait wakes
// at its deadline (or polls, once a wait that may end early may), and
// signals become termination events.
#include <gdk/gdk.h>
#include <gdk/gdkx.h>
#include <glib.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "gtk_host_fixture.h"
#include "handles/glib_handles.h"
#include "host/host.h"

namespace host {
namespace {

class GtkHostTest : public GtkHostFixture {
 protected:
  // Runs the wait until an event of `kind` arrives or a second has passed.
  bool wait_for(EventKind kind, InputEvent& out) {
    return GtkHostFixture::wait_for(kind, out, 1'000'000);
  }

  // A shown 64 × 48 window at (100, 80) presenting a red surface.
  WindowId red_window() {
    return shown_window({100, 80, 64, 48}, "red", 1, 0, 0, 1'000'000, 100'000);
  }
};

TEST_F(GtkHostTest, TheWaitWakesAtItsDeadline) {
  Instant start = h().now();
  InputEvent e;
  while (h().wait(start + 30'000, e)) {
  }
  EXPECT_GE(h().now(), start + 30'000);
  Instant before = h().now();
  h().sleep_until(before + 20'000);
  EXPECT_GE(h().now(), before + 20'000);
}

// A wait that may end early only polls once its earliest instant has
// passed, however far its deadline; before that instant it waits to the
// deadline as a plain wait does.
TEST_F(GtkHostTest, AWaitThatMayEndEarlyPollsOnceItsEarliestHasPassed) {
  InputEvent e;
  const Instant start = h().now();
  const Instant far = start + 60'000'000;
  while (h().wait_within(start, far, e)) {
  }
  EXPECT_LT(h().now(), far);
  const Instant later = h().now();
  while (h().wait_within(later + 30'000, later + 40'000, e)) {
  }
  EXPECT_GE(h().now(), later + 40'000);
}

// The size is the X server's own, whatever the server was started with.
TEST_F(GtkHostTest, TheScreenIsTheServersScreen) {
  Display* server = gdk_x11_display_get_xdisplay(gdk_display_get_default());
  ScreenRect s = h().screen_frame();
  EXPECT_EQ(s.x, 0);
  EXPECT_EQ(s.y, 0);
  EXPECT_EQ(s.width, DisplayWidth(server, DefaultScreen(server)));
  EXPECT_EQ(s.height, DisplayHeight(server, DefaultScreen(server)));
}

TEST_F(GtkHostTest, AWindowShowsThePresentedPixels) {
  WindowId w = red_window();
  const GObjectHandle<GdkPixbuf> shot(
      gdk_pixbuf_get_from_window(gdk_get_default_root_window(), 100, 80, 64, 48));
  ASSERT_NE(shot, nullptr);
  const guchar* p = gdk_pixbuf_get_pixels(shot.get()) + 24 * gdk_pixbuf_get_rowstride(shot.get()) +
                    32 * gdk_pixbuf_get_n_channels(shot.get());
  EXPECT_EQ(p[0], 255);
  EXPECT_EQ(p[1], 0);
  EXPECT_EQ(p[2], 0);
  EXPECT_EQ(h().scale_factor(w), 1);
  h().close_window(w);
}

TEST_F(GtkHostTest, ClicksAndKeysArriveInContentCoordinates) {
  WindowId w = red_window();
  click_at(110, 95);
  InputEvent e;
  ASSERT_TRUE(wait_for(EventKind::kMouseDown, e));
  EXPECT_EQ(e.window, w);
  EXPECT_EQ(e.button, 1);
  EXPECT_DOUBLE_EQ(e.x, 10);
  EXPECT_DOUBLE_EQ(e.y, 15);
  ASSERT_TRUE(wait_for(EventKind::kMouseUp, e));

  xdotool("key ctrl+q");
  ASSERT_TRUE(wait_for(EventKind::kKeyDown, e));
  EXPECT_EQ(e.text, "q");
  EXPECT_EQ(e.modifiers, unsigned{kCtrl});
  EXPECT_FALSE(e.repeat);
  xdotool("key Return");
  ASSERT_TRUE(wait_for(EventKind::kKeyDown, e));
  EXPECT_EQ(e.text, "\r");
  h().close_window(w);
}

TEST_F(GtkHostTest, InputThatArrivesDuringASleepWaitsForTheNextWait) {
  WindowId w = red_window();
  click_at(120, 100);
  h().sleep_until(h().now() + 200'000);
  // Already queued: a past deadline only polls.
  InputEvent e;
  bool clicked = false;
  while (!clicked && h().wait(0, e)) clicked = e.kind == EventKind::kMouseDown;
  EXPECT_TRUE(clicked);
  h().close_window(w);
}

TEST_F(GtkHostTest, SignalsBecomeTerminationEvents) {
  std::raise(SIGTERM);
  InputEvent e;
  ASSERT_TRUE(wait_for(EventKind::kTerminate, e));
  std::raise(SIGINT);
  ASSERT_TRUE(wait_for(EventKind::kTerminate, e));
}

// The first signal asks for the quit; the same signal again, while that
// quit is still pending, ends the process at once, killed by the signal as
// if it had never been caught (the shell's status 128 + its number). Each
// case runs in a fresh process of its own, with its own host.
TEST_F(GtkHostTest, TheSameSignalAgainEndsTheProcessAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (int number : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(number);
    EXPECT_EXIT(
        {
          std::raise(number);
          InputEvent e;
          if (!wait_for(EventKind::kTerminate, e)) std::_Exit(1);
          // Not waited for: the quit stays pending, as under a close
          // handler that postpones it.
          std::raise(number);
          std::_Exit(2);
        },
        testing::KilledBySignal(number), "");
  }
}

}  // namespace
}  // namespace host
