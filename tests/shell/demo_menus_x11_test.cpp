// The demo program's menu bar on the gtk host under a real X server: the
// bar is on its window above the untouched content, the About item comes
// first, and Ctrl+Q quits through the quit protocol.
#include <glib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "x11_program.h"

namespace {

const std::string kDemo = CAROMBLE_BINARY_DIR "/bin/trelkit-demo";
const std::string kShots = CAROMBLE_BINARY_DIR "/tests/shell/shots";

std::string Output(const std::string& command) {
  std::string text;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return text;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, p)) text += buffer;
  pclose(p);
  return text;
}

void Shell(const std::string& command) {
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

int Field(const std::string& info, const std::string& name) {
  std::size_t at = info.find(name);
  return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + name.size());
}

TEST(DemoMenusOnX11, TheMenuBarShowsAboutFirstAndCtrlQQuits) {
  ASSERT_NE(g_getenv("DISPLAY"), nullptr) << "this test needs an X server";
  Shell("mkdir -p '" + kShots + "'");
  X11Program demo(kDemo);
  ASSERT_EQ(demo.out_through("Finished launching\n"), "Finished launching\n");

  const unsigned long id = demo.window();
  ASSERT_NE(id, 0u);
  const std::string window = std::to_string(id);
  // The content (320 × 200, its corner at 40, 60) keeps its size and
  // place; the bar adds its height above it.
  std::string info = Output("xwininfo -id " + window);
  int y = Field(info, "Absolute upper-left Y:");
  int height = Field(info, "Height:");
  EXPECT_EQ(Field(info, "Absolute upper-left X:"), 40);
  EXPECT_EQ(Field(info, "Width:"), 320);
  int bar = height - 200;
  EXPECT_GT(bar, 10);
  EXPECT_EQ(y + bar, 60);
  Shell("import -window " + window + " '" + kShots + "/demo_menu_bar.png'");

  // Open the application menu (titled with the program's name) and take
  // its first item: the About item, whose procedure reports on stderr.
  // One pixel beside the spot first: --sync waits for the pointer to move,
  // and waits out xdotool's 15-second limit when it is on the spot already
  // (where an earlier run on the same X server may have left it).
  Shell("xdotool mousemove --window " + window + " 21 " + std::to_string(bar / 2) +
        " mousemove --sync --window " + window + " 20 " + std::to_string(bar / 2) + " click 1");
  usleep(400'000);
  Shell("import -window root -crop 420x300+20+20 '" + kShots + "/demo_menu_open.png'");
  Shell("xdotool key Down Return");
  // The window's draw handler has reported its redraws before.
  EXPECT_TRUE(demo.wait_err("demo: about chosen (aboutItem)\n")) << demo.err();

  Shell("xdotool windowfocus --sync " + window + " key ctrl+q");
  const int status = demo.wait();
  // The window had the focus; the quit closes it (its handler agrees).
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

}  // namespace
