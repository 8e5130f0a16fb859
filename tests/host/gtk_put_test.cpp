// The gtk backend's pixels reach a window of the screen's own layout as
// plain image requests: an opaque surface, one with alpha whose pixels are
// opaque and one with translucent pixels (shown over white) all show what
// Cairo's paint would, at the first present and after a small change; and
// the process keeps no shared-memory segment for them.
#include <gdk/gdk.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "gtk_host_fixture.h"
#include "handles/glib_handles.h"
#include "host/host.h"

namespace host {
namespace {

constexpr ScreenRect kContent{60, 50, 300, 200};

// Premultiplied pixels: every channel at most the alpha.
std::uint32_t Opaque(int x, int y) {
  return 0xff000000u | static_cast<std::uint32_t>((x * 7) & 0xff) << 16 |
         static_cast<std::uint32_t>((y * 5) & 0xff) << 8 | static_cast<std::uint32_t>((x + y) & 0xff);
}
std::uint32_t Translucent(int x, int y) {
  const std::uint32_t a = static_cast<std::uint32_t>((x * 3 + y) & 0xff);
  const std::uint32_t r = a * static_cast<std::uint32_t>(x & 0xff) / 255;
  const std::uint32_t g = a * static_cast<std::uint32_t>(y & 0xff) / 255;
  return a << 24 | r << 16 | g << 8 | a / 2;
}

// What such a pixel shows over white.
std::uint32_t OnWhite(std::uint32_t p) {
  const std::uint32_t white = 0xffu - (p >> 24);
  return ((p >> 16 & 0xff) + white) << 16 | ((p >> 8 & 0xff) + white) << 8 | ((p & 0xff) + white);
}

void Draw(cairo_surface_t* s, int x0, int y0, int w, int h, std::uint32_t (*colour)(int, int)) {
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = y0; y < y0 + h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = x0; x < x0 + w; ++x) row[x] = colour(x, y);
  }
  cairo_surface_mark_dirty(s);
}

bool MapsSharedMemory() {
  std::ifstream maps("/proc/self/maps");
  std::stringstream text;
  text << maps.rdbuf();
  return text.str().find("/SYSV") != std::string::npos;
}

class GtkPutTest : public GtkHostFixture {
 protected:
  // Lets the window paint, then counts the pixels on the screen that are
  // not the surface's over white.
  int wrong_pixels(cairo_surface_t* s) {
    h().sleep_until(h().now() + 150'000);
    InputEvent e;
    while (h().wait(h().now(), e)) {
    }
    const GObjectHandle<GdkPixbuf> shot(gdk_pixbuf_get_from_window(
        gdk_get_default_root_window(), kContent.x, kContent.y, kContent.width, kContent.height));
    EXPECT_NE(shot, nullptr);
    if (!shot) return -1;
    const bool opaque = cairo_image_surface_get_format(s) == CAIRO_FORMAT_RGB24;
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    int wrong = 0;
    for (int y = 0; y < kContent.height; ++y) {
      const auto* want = reinterpret_cast<const std::uint32_t*>(data + y * stride);
      const guchar* got =
          gdk_pixbuf_get_pixels(shot.get()) + y * gdk_pixbuf_get_rowstride(shot.get());
      for (int x = 0; x < kContent.width; ++x, got += gdk_pixbuf_get_n_channels(shot.get())) {
        const std::uint32_t shown = got[0] << 16 | got[1] << 8 | got[2];
        wrong += shown != (opaque ? want[x] & 0xffffffu : OnWhite(want[x]));
      }
    }
    return wrong;
  }
};

TEST_F(GtkPutTest, EveryKindOfSurfaceShowsWhatCairosPaintWould) {
  struct Case {
    const char* what;
    cairo_format_t format;
    std::uint32_t (*colour)(int, int);
  } cases[] = {
      {"an opaque surface", CAIRO_FORMAT_RGB24, Opaque},
      {"a surface with alpha, opaque", CAIRO_FORMAT_ARGB32, Opaque},
      {"translucent pixels", CAIRO_FORMAT_ARGB32, Translucent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WindowId w = h().create_window({.content = kContent, .title = c.what});
    surface_.reset(cairo_image_surface_create(c.format, kContent.width, kContent.height));
    Draw(surface_.get(), 0, 0, kContent.width, kContent.height, c.colour);
    h().present(w, surface_.get());
    h().show_window(w);
    InputEvent e;
    EXPECT_TRUE(wait_for(EventKind::kFocusIn, e, 1'000'000));
    EXPECT_EQ(wrong_pixels(surface_.get()), 0) << "first present";
    // A ball's box of the other pattern, presented with a drawn area
    // around it.
    Draw(surface_.get(), 100, 80, 16, 16, c.colour == Opaque ? Translucent : Opaque);
    h().present(w, surface_.get(), {90, 70, 40, 40});
    EXPECT_EQ(wrong_pixels(surface_.get()), 0) << "a small change";
    h().close_window(w);
  }
}

// CTest runs each case in a process of its own, and this one takes no
// screenshot (which would attach a segment of its own).
TEST_F(GtkPutTest, ThePixelsGoWithoutASharedMemorySegment) {
  for (cairo_format_t format : {CAIRO_FORMAT_RGB24, CAIRO_FORMAT_ARGB32}) {
    SCOPED_TRACE(format);
    WindowId w = h().create_window({.content = kContent, .title = "segments"});
    surface_.reset(cairo_image_surface_create(format, kContent.width, kContent.height));
    Draw(surface_.get(), 0, 0, kContent.width, kContent.height, Translucent);
    h().present(w, surface_.get());
    h().show_window(w);
    InputEvent e;
    EXPECT_TRUE(wait_for(EventKind::kFocusIn, e, 1'000'000));
    Draw(surface_.get(), 100, 80, 16, 16, Opaque);
    h().present(w, surface_.get(), {90, 70, 40, 40});
    h().sleep_until(h().now() + 150'000);
    while (h().wait(h().now(), e)) {
    }
    EXPECT_FALSE(MapsSharedMemory());
    h().close_window(w);
  }
}

}  // namespace
}  // namespace host
