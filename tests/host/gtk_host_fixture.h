// The gtk host of the test process on the test's X server, shared by the
// tests of its windows and of its menu bar: installed once per suite, with
// a wait for one kind of event and xdotool for real input.
#pragma once

#include <cairo.h>
#include <gdk/gdk.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "handles/cairo_handles.h"
#include "handles/glib_handles.h"
#include "host/host.h"

namespace host {

// An opaque colour that differs from pixel to pixel, so a band drawn one
// row off or left out shows.
inline std::uint32_t Pattern(int x, int y) {
  return 0xff000000u | static_cast<std::uint32_t>((x * 7) & 0xff) << 16 |
         static_cast<std::uint32_t>((y * 5) & 0xff) << 8 | static_cast<std::uint32_t>((x + y) & 0xff);
}

// What a premultiplied ARGB32 pixel shows over white, as 0xRRGGBB.
inline std::uint32_t OnWhite(std::uint32_t p) {
  const std::uint32_t white = 0xffu - (p >> 24);
  return ((p >> 16 & 0xff) + white) << 16 | ((p >> 8 & 0xff) + white) << 8 | ((p & 0xff) + white);
}

// Writes `colour(x, y)` into the pixels of the box (x0, y0, w, h) of `s`.
inline void Draw(cairo_surface_t* s, int x0, int y0, int w, int h,
                 std::uint32_t (*colour)(int, int)) {
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = y0; y < y0 + h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
    for (int x = x0; x < x0 + w; ++x) row[x] = colour(x, y);
  }
  cairo_surface_mark_dirty(s);
}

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
  // Lets the window paint, then counts the pixels of the screen's
  // `content` box that are not what `s` shows there (over white, where it
  // has alpha).
  int wrong_pixels(cairo_surface_t* s, ScreenRect content) {
    h().sleep_until(h().now() + 150'000);
    InputEvent e;
    while (h().wait(h().now(), e)) {
    }
    const GObjectHandle<GdkPixbuf> shot(gdk_pixbuf_get_from_window(
        gdk_get_default_root_window(), content.x, content.y, content.width, content.height));
    EXPECT_NE(shot, nullptr);
    if (!shot) return -1;
    const bool opaque = cairo_image_surface_get_format(s) == CAIRO_FORMAT_RGB24;
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    int wrong = 0;
    for (int y = 0; y < content.height; ++y) {
      const auto* want =
          reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
      const guchar* got = gdk_pixbuf_get_pixels(shot.get()) +
                          static_cast<std::size_t>(y) * gdk_pixbuf_get_rowstride(shot.get());
      for (int x = 0; x < content.width; ++x, got += gdk_pixbuf_get_n_channels(shot.get())) {
        const std::uint32_t shown = got[0] << 16 | got[1] << 8 | got[2];
        wrong += shown != (opaque ? want[x] & 0xffffffu : OnWhite(want[x]));
      }
    }
    return wrong;
  }

  void TearDown() override { surface_.reset(); }

  CairoSurface surface_;
};

}  // namespace host
