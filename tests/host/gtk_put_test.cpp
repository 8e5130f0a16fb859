// The gtk backend's pixels reach a window of the screen's own layout as
// they are: an opaque surface, one with alpha whose pixels are opaque and
// one with translucent pixels (shown over white) all show what Cairo's
// paint would, at the first present and after a small change. Other
// screens and servers are in shared_pixels_x11_test.cpp.
#include <gdk/gdk.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "gtk_host_fixture.h"
#include "handles/glib_handles.h"
#include "host/host.h"

namespace host {
namespace {

constexpr ScreenRect kContent{60, 50, 300, 200};

// Premultiplied translucent pixels: every channel at most the alpha.
std::uint32_t Translucent(int x, int y) {
  const std::uint32_t a = static_cast<std::uint32_t>((x * 3 + y) & 0xff);
  const std::uint32_t r = a * static_cast<std::uint32_t>(x & 0xff) / 255;
  const std::uint32_t g = a * static_cast<std::uint32_t>(y & 0xff) / 255;
  return a << 24 | r << 16 | g << 8 | a / 2;
}

class GtkPutTest : public GtkHostFixture {
 protected:
  int wrong_pixels(cairo_surface_t* s) { return GtkHostFixture::wrong_pixels(s, kContent); }
};

TEST_F(GtkPutTest, EveryKindOfSurfaceShowsWhatCairosPaintWould) {
  struct Case {
    const char* what;
    cairo_format_t format;
    std::uint32_t (*colour)(int, int);
  } cases[] = {
      {"an opaque surface", CAIRO_FORMAT_RGB24, Pattern},
      {"a surface with alpha, opaque", CAIRO_FORMAT_ARGB32, Pattern},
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
    Draw(surface_.get(), 100, 80, 16, 16, c.colour == Pattern ? Translucent : Pattern);
    h().present(w, surface_.get(), {90, 70, 40, 40});
    EXPECT_EQ(wrong_pixels(surface_.get()), 0) << "a small change";
    h().close_window(w);
  }
}

}  // namespace
}  // namespace host
