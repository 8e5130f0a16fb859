// caromble on the gtk host under a real X server: it starts and shows the
// first game, takes a click, and ends through the quit road on Ctrl+Q with
// status 0.
#include <glib.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>

#include <cairo.h>

#include <chrono>
#include <string>
#include <thread>

#include "x11_program.h"

namespace {

using namespace std::chrono_literals;

const std::string kProgram = CAROMBLE_BINARY_DIR "/bin/caromble";
const std::string kReference = CAROMBLE_TEST_DIR "/replays/reference/first_frame.png";

// Pixels of the bottom strip left of the best-time box (the separator line
// and the credit line, the same in every game) that differ from the
// reference. The window's content is its bottom 342 rows: a menu bar may
// sit above it.
int StripDifferences(const std::string& shot) {
  const CairoSurface got(cairo_image_surface_create_from_png(shot.c_str()));
  const CairoSurface want(cairo_image_surface_create_from_png(kReference.c_str()));
  if (cairo_surface_status(got.get()) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_status(want.get()) != CAIRO_STATUS_SUCCESS ||
      cairo_image_surface_get_width(got.get()) != 512 ||
      cairo_image_surface_get_height(got.get()) < 342) {
    return -1;
  }
  const int top = cairo_image_surface_get_height(got.get()) - 342;
  int differing = 0;
  for (int y = 321; y < 342; ++y) {
    for (int x = 0; x < 430; ++x) {
      differing += PixelAt(got.get(), x, top + y) != PixelAt(want.get(), x, y);
    }
  }
  return differing;
}

TEST(CarombleOnX11, ShowsTheGameTakesAClickAndQuitsOnControlQ) {
  ASSERT_NE(g_getenv("DISPLAY"), nullptr) << "this test needs an X server";
  X11Program program(kProgram);
  const unsigned long id = program.window(15s);
  ASSERT_NE(id, 0u) << "no visible window of the program; its stderr: " << program.err();
  const std::string window = std::to_string(id);

  const std::string shot =
      testing::TempDir() + "caromble_x11_" + std::to_string(program.pid()) + ".png";
  int differing = -1;
  for (auto waited = 0ms; differing != 0 && waited < 10s; waited += 100ms) {
    Capture({"/usr/bin/import", "-window", window, shot});
    differing = StripDifferences(shot);
    if (differing != 0) std::this_thread::sleep_for(100ms);
  }
  EXPECT_EQ(differing, 0) << "screenshot " << shot;

  // One pixel beside the spot first: --sync waits for the pointer to move,
  // and waits out xdotool's 15-second limit when it is on the spot already
  // (where an earlier run on the same X server may have left it).
  Capture({"/usr/bin/xdotool", "mousemove", "--window", window, "201", "100", "mousemove",
           "--sync", "--window", window, "200", "100", "click", "1"});
  Capture({"/usr/bin/xdotool", "windowfocus", "--sync", window, "key", "ctrl+q"});

  EXPECT_EQ(program.wait(), 0);

  const std::string text = program.out();
  EXPECT_NE(text.find("Warning: replace TrelWindow by TrelSetWindowHandler\n"), std::string::npos);
  EXPECT_NE(text.find("TrelApplication.terminate\nTrying to quit\n"), std::string::npos) << text;
  EXPECT_EQ(text.substr(text.size() > 27 ? text.size() - 27 : 0), "Leaving TrelMain correctly\n");
  if (!HasFailure()) g_remove(shot.c_str());
}

}  // namespace
