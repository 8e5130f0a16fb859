// The gtk host of the test process on the test's X server, shared by the
// tests of its windows and of its menu bar: installed once per suite, with
// a wait for one kind of event and xdotool for real input.
#pragma once

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "handles/cairo_handles.h"
#include "host/host.h"

namespace host {

class GtkHostFixture : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "these tests need an X server";
    setenv("CAROMBLE_HOST", "gtk", 1);
    Install(nullptr);
    Current();
  }
  static void TearDownTestSuite() { Install(nullptr); }

  Host& h() { return Current(); }

  // Runs the wait until an event of `kind` arrives or `within` has passed.
  bool wait_for(EventKind kind, InputEvent& out, Instant within) {
    Instant give_up = h().now() + within;
    while (h().now() < give_up) {
      if (h().wait(give_up, out) && out.kind == kind) return true;
    }
    return false;
  }

  static void xdotool(const std::string& args) {
    std::string command = "xdotool " + args;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

  // A left click at (x, y) of the screen once the pointer is there. The
  // pointer goes one pixel beside the spot first: --sync waits for it to
  // move, and waits out xdotool's 15-second limit when it is on the spot
  // already (where an earlier test on the same X server may have left it).
  static void click_at(int x, int y) {
    xdotool("mousemove " + std::to_string(x + 1) + " " + std::to_string(y) + " mousemove --sync " +
            std::to_string(x) + " " + std::to_string(y) + " click 1");
  }

  // A window titled `title` with `content`, presenting a surface of one
  // colour, shown: its focus is awaited for at most `focus_within`, then
  // `paint` more passes to let it paint. The surface goes with the test.
  WindowId shown_window(ScreenRect content, const std::string& title, double red, double green,
                        double blue, Instant focus_within, Instant paint) {
    WindowId w = h().create_window({.content = content, .title = title});
    surface_.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, content.width, content.height));
    CairoContext cr(cairo_create(surface_.get()));
    cairo_set_source_rgb(cr.get(), red, green, blue);
    cairo_paint(cr.get());
    cr.reset();
    h().present(w, surface_.get());
    h().show_window(w);
    InputEvent e;
    EXPECT_TRUE(wait_for(EventKind::kFocusIn, e, focus_within));
    h().sleep_until(h().now() + paint);
    return w;
  }
  void TearDown() override { surface_.reset(); }

  CairoSurface surface_;
};

}  // namespace host
