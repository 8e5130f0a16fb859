// The demo's window on a real X server: where it opens, what real clicks
// and keys deliver, what its pixels look like next to the headless host's,
// and the close box a window manager would click.
#include <gtest/gtest.h>

#include <string>

#include "handles/cairo_handles.h"
#include "program_run.h"
#include "x11_program.h"

namespace {

const std::string kDemo = CAROMBLE_BINARY_DIR "/bin/trelkit-demo";
// Where the demo asks for its content area: 320 × 200 at (40, 60) from the
// screen's top-left corner.
constexpr int kLeft = 40, kTop = 60, kWidth = 320, kHeight = 200;

constexpr std::uint32_t kFrameBlue = 0xff193380;  // (0.1, 0.2, 0.5) as Cairo rounds it
constexpr std::uint32_t kWhite = 0xffffffff;
constexpr std::uint32_t kRed = 0xffff0000;

void Xdotool(const std::vector<std::string>& args) {
  std::vector<std::string> argv{"/usr/bin/xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  Capture(argv);
}

class DemoWindowOnX11 : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(g_getenv("DISPLAY"), nullptr) << "this test needs an X server";
    ASSERT_TRUE(x.ok());
    ASSERT_TRUE(demo.wait_out("windowDidBecomeMain\n")) << demo.out();
    window = demo.window();
    ASSERT_NE(window, 0u);
    int width = 0, height = 0;
    x.geometry(window, wx, wy, width, height);
    // The menu bar sits above the content area, inside the window.
    bar = height - kHeight;
    ASSERT_TRUE(demo.wait_err("demo: draw 320x200\n")) << demo.err();
  }

  // A point of the content area, in the window's coordinates.
  std::string cx(int x) const { return std::to_string(x); }
  std::string cy(int y) const { return std::to_string(y + bar); }

  XServer x;
  X11Program demo{kDemo};
  unsigned long window = 0;
  int wx = 0, wy = 0, bar = 0;
};

TEST_F(DemoWindowOnX11, OpensWithItsContentAreaAtTheRequestedPlaceAndSize) {
  int width = 0, height = 0;
  x.geometry(window, wx, wy, width, height);
  EXPECT_EQ(wx, kLeft);
  EXPECT_EQ(wy + bar, kTop) << "the content's top-left corner, below the menu bar";
  EXPECT_EQ(width, kWidth);
  EXPECT_GT(bar, 0) << "the demo has a menu bar";
  EXPECT_LT(bar, 60);

  // The pixels are the ones the headless host draws for the same window.
  ScratchDir dir;
  ProgramRun headless = RunProgram(kDemo, {{"CAROMBLE_HOST", "headless"},
                                           {"CAROMBLE_FRAMES", dir.path()},
                                           {"CAROMBLE_SCRIPT", dir.file("s", "1 snapshot w\n")}});
  ASSERT_EQ(headless.status, 0) << headless.err;
  const CairoSurface want(cairo_image_surface_create_from_png((dir.path() + "/w.png").c_str()));
  ASSERT_EQ(cairo_surface_status(want.get()), CAIRO_STATUS_SUCCESS);
  CairoSurface shot = Screenshot(window, dir.path() + "/x11.png");
  ASSERT_NE(shot, nullptr);
  ASSERT_EQ(cairo_image_surface_get_height(shot.get()), kHeight + bar);
  int differing = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      differing += PixelAt(shot.get(), x, y + bar) != PixelAt(want.get(), x, y);
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(PixelAt(shot.get(), 0, bar), kFrameBlue);
  EXPECT_EQ(PixelAt(shot.get(), 10, bar + 10), kWhite);
  EXPECT_EQ(PixelAt(shot.get(), kWidth - 1, bar + kHeight - 1), kFrameBlue);
}

TEST_F(DemoWindowOnX11, ClicksArriveInTheViewsTopLeftCoordinatesWithTheirModifiers) {
  Xdotool({"mousemove", "--window", std::to_string(window), cx(0), cy(0), "click", "1"});
  ASSERT_TRUE(demo.wait_err("demo: mouse down at 0,0 modifiers 0\n")) << demo.err();
  Xdotool({"mousemove", "--window", std::to_string(window), cx(100), cy(50), "keydown", "shift",
           "click", "1", "keyup", "shift"});
  ASSERT_TRUE(demo.wait_err("demo: mouse down at 100,50 modifiers 0x20000\n")) << demo.err();
  Xdotool({"mousemove", "--window", std::to_string(window), cx(200), cy(120), "click", "3"});
  ASSERT_TRUE(demo.wait_err("demo: right mouse down at 200,120 modifiers 0\n")) << demo.err();
  // The last left click shows as a red square with its corner there.
  ASSERT_TRUE(demo.wait_err("demo: draw 320x200\ndemo: right")) << demo.err();
  ScratchDir dir;
  CairoSurface shot = Screenshot(window, dir.path() + "/click.png");
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(PixelAt(shot.get(), 100, bar + 50), kRed);
  EXPECT_EQ(PixelAt(shot.get(), 107, bar + 57), kRed);
  EXPECT_EQ(PixelAt(shot.get(), 108, bar + 50), kWhite);
  EXPECT_EQ(PixelAt(shot.get(), 99, bar + 50), kWhite);
}

struct KeyCase {
  const char* keys;  // as xdotool names them
  const char* reported;
};
constexpr KeyCase kKeys[] = {
    {"a", "demo: key 'a' modifiers 0\n"},
    {"ctrl+b", "demo: key 'b' modifiers 0x100000\n"},         // Ctrl plays Command
    {"alt+c", "demo: key 'c' modifiers 0x80000\n"},           // Alt plays Option
    {"super+d", "demo: key 'd' modifiers 0x40000\n"},         // Super plays Control
    {"shift+e", "demo: key 'E' modifiers 0x20000\n"},
    {"eacute", "demo: key 0x8e modifiers 0\n"},               // é in Mac Roman
    {"Right", "demo: key 0x00 modifiers 0\n"},                // no Mac Roman form
};

TEST_F(DemoWindowOnX11, KeysArriveWithTheirCharacterAndModifiers) {
  Xdotool({"windowfocus", "--sync", std::to_string(window)});
  for (const KeyCase& k : kKeys) {
    Xdotool({"key", k.keys});
    EXPECT_TRUE(demo.wait_err(k.reported)) << k.keys << "\n" << demo.err();
  }
  EXPECT_EQ(demo.out().find("Trying to quit"), std::string::npos);
  // Ctrl+Q is the Quit item's Command-Q: it never reaches the view.
  Xdotool({"key", "ctrl+q"});
  EXPECT_EQ(demo.wait(), 0);
  EXPECT_EQ(demo.err().find("demo: key 'q'"), std::string::npos);
  EXPECT_NE(demo.out().find("TrelApplication.terminate\nTrying to quit\n"), std::string::npos);
}

TEST_F(DemoWindowOnX11, TheCloseBoxRunsTheDelegateAndTheProgramGoesOn) {
  x.request_close(window);
  ASSERT_TRUE(demo.wait_out("TrelDisposeWindow OK\n")) << demo.out();
  EXPECT_TRUE(demo.out().starts_with(kLaunchedAndFocused)) << demo.out();
  EXPECT_EQ(WithoutFocusNotices(demo.out()),
            "Finished launching\n"
            "delegate windowShouldClose\n"
            "delegate windowWillClose\n"
            "isReleasedWhenClosed\n"
            "TrelDisposeWindow OK\n");
  EXPECT_TRUE(demo.wait_err("demo: close asked, agreed\ndemo: window disposed\n")) << demo.err();
  // The native window goes right after the notices; the X server sees it
  // once the program has flushed its requests.
  bool gone = false;
  for (int i = 0; i < 100 && !gone; ++i, usleep(20'000)) gone = !x.exists(window);
  EXPECT_TRUE(gone) << "the window is gone from the screen";
  // Closing the last window does not end the program; a quit does.
  usleep(200'000);
  EXPECT_EQ(demo.out().find("Leaving"), std::string::npos);
  demo.signal(SIGTERM);
  EXPECT_EQ(demo.wait(), 0);
  EXPECT_EQ(demo.out().substr(demo.out().find("TrelDisposeWindow OK\n")),
            "TrelDisposeWindow OK\n"
            "TrelApplication.terminate\n"
            "Trying to quit\n"
            "Leaving TrelMain correctly\n");
}

TEST_F(DemoWindowOnX11, ResizingTheWindowRedrawsTheViewAtItsNewSize) {
  Xdotool({"windowsize", "--sync", std::to_string(window), "400", std::to_string(300 + bar)});
  ASSERT_TRUE(demo.wait_out("windowDidResize\n")) << demo.out();
  ASSERT_TRUE(demo.wait_err("demo: draw 400x300\n")) << demo.err();
  ScratchDir dir;
  CairoSurface shot;
  // The X server may show the new size a moment before the new pixels.
  for (int i = 0; i < 50; ++i, usleep(20'000)) {
    shot = Screenshot(window, dir.path() + "/resized.png");
    if (shot && cairo_image_surface_get_width(shot.get()) == 400 &&
        PixelAt(shot.get(), 399, bar + 299) == kFrameBlue) {
      break;
    }
  }
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(PixelAt(shot.get(), 399, bar + 299), kFrameBlue) << "the frame follows the new bounds";
  EXPECT_EQ(PixelAt(shot.get(), 389, bar + 289), kWhite);
}

// At device scale 2 the window has twice the pixels and the drawing stays
// sharp: every point is a 2 × 2 block, with no blended edge.
TEST(DemoWindowOnX11AtScaleTwo, EachPointIsASharpTwoByTwoBlock) {
  ASSERT_NE(g_getenv("DISPLAY"), nullptr) << "this test needs an X server";
  XServer x;
  X11Program demo(kDemo, {{"GDK_SCALE", "2"}});
  ASSERT_TRUE(demo.wait_err("demo: draw 320x200\n")) << demo.err();
  unsigned long window = demo.window();
  ASSERT_NE(window, 0u);
  int wx = 0, wy = 0, width = 0, height = 0;
  x.geometry(window, wx, wy, width, height);
  EXPECT_EQ(width, 2 * kWidth);
  int bar = height - 2 * kHeight;
  EXPECT_EQ(wx, 2 * kLeft);
  EXPECT_EQ(wy + bar, 2 * kTop);
  // A click lands in points: device pixel (200, 100) below the bar is (100, 50).
  Xdotool({"mousemove", "--window", std::to_string(window), "200", std::to_string(bar + 100),
           "click", "1"});
  ASSERT_TRUE(demo.wait_err("demo: mouse down at 100,50 modifiers 0\ndemo: draw 320x200\n"))
      << demo.err();
  usleep(200'000);
  ScratchDir dir;
  CairoSurface shot = Screenshot(window, dir.path() + "/scale2.png");
  ASSERT_NE(shot, nullptr);
  ASSERT_EQ(cairo_image_surface_get_width(shot.get()), 2 * kWidth);
  // The 10-point frame is 20 pixels wide; the 8-point square 16 pixels.
  EXPECT_EQ(PixelAt(shot.get(), 19, bar + 19), kFrameBlue);
  EXPECT_EQ(PixelAt(shot.get(), 20, bar + 20), kWhite);
  for (int y = 98; y < 118; ++y) {
    for (int x = 198; x < 218; ++x) {
      bool inside = x >= 200 && x < 216 && y >= 100 && y < 116;
      EXPECT_EQ(PixelAt(shot.get(), x, bar + y), inside ? kRed : kWhite) << x << "," << y;
    }
  }
}

}  // namespace
