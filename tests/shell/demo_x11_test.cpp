// The demo program on the gtk host under a real X server: it runs until
// SIGTERM (or Ctrl+C's SIGINT) arrives and then leaves through the quit
// protocol, which closes its window first.
#include <glib.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "x11_program.h"

namespace {

const std::string kDemo = CAROMBLE_BINARY_DIR "/bin/trelkit-demo";

void RunUntilSignal(int signal_number) {
  ASSERT_NE(g_getenv("DISPLAY"), nullptr) << "this test needs an X server";
  X11Program demo(kDemo);

  // The demo's window has been shown and focused before the signal comes.
  ASSERT_EQ(demo.out_through("windowDidBecomeMain\n"), kLaunchedAndFocused);
  ASSERT_EQ(kill(demo.pid(), signal_number), 0);
  const int status = demo.wait();
  EXPECT_TRUE(demo.out().starts_with(kLaunchedAndFocused)) << demo.out();
  EXPECT_EQ(WithoutFocusNotices(demo.out()),
            "Finished launching\n"
            "TrelApplication.terminate\n"
            "Trying to quit\n"
            "delegate windowWillClose\n"
            "isReleasedWhenClosed\n"
            "TrelDisposeWindow OK\n"
            "Leaving TrelMain correctly\n");
  EXPECT_EQ(status, 0) << "-1: ended by a signal or not within 10 s";
}

TEST(DemoOnX11, SigtermLeavesThroughTheQuitProtocol) { RunUntilSignal(SIGTERM); }
TEST(DemoOnX11, CtrlCLeavesThroughTheQuitProtocol) { RunUntilSignal(SIGINT); }

}  // namespace
