// The box a present repaints: exactly the pixels that differ from the ones
// presented last, the whole surface when there is nothing to compare with.
#include <gtest/gtest.h>

#include "host/gtk/gtk_changed_area_internal.h"

namespace host::gtk {
namespace {

struct Surface {
  explicit Surface(int w, int h, cairo_format_t format = CAIRO_FORMAT_ARGB32)
      : s(cairo_image_surface_create(format, w, h)) {
    fill(0, 0, w, h, 1, 1, 1);
  }
  ~Surface() { cairo_surface_destroy(s); }
  void fill(double x, double y, double w, double h, double r, double g, double b) {
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, r, g, b);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
  }
  cairo_surface_t* s;
};

void ExpectBox(PixelBox got, PixelBox want) {
  EXPECT_EQ(got.x, want.x);
  EXPECT_EQ(got.y, want.y);
  EXPECT_EQ(got.width, want.width);
  EXPECT_EQ(got.height, want.height);
}

TEST(ShownPixelsTest, FirstPresentAndNewSizeAreWhole) {
  ShownPixels shown;
  Surface a(40, 30);
  ExpectBox(shown.update(a.s), {0, 0, 40, 30});
  Surface b(20, 30);
  ExpectBox(shown.update(b.s), {0, 0, 20, 30});
  Surface c(20, 30, CAIRO_FORMAT_RGB24);
  ExpectBox(shown.update(c.s), {0, 0, 20, 30});
}

TEST(ShownPixelsTest, SamePixelsAgainChangeNothing) {
  ShownPixels shown;
  Surface a(40, 30);
  shown.update(a.s);
  // Painted over in the same colour, as a full repaint does.
  a.fill(0, 0, 40, 30, 1, 1, 1);
  EXPECT_EQ(shown.update(a.s).width, 0);
}

TEST(ShownPixelsTest, BoxHoldsEveryChangedPixel) {
  struct Case {
    const char* what;
    int x, y, w, h;
  };
  const Case cases[] = {
      {"one pixel in a corner", 0, 0, 1, 1},
      {"one pixel at the far corner", 39, 29, 1, 1},
      {"a ball's square", 8, 12, 16, 16},
      {"a full row", 0, 10, 40, 1},
      {"a full column", 17, 0, 1, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShownPixels shown;
    Surface a(40, 30);
    shown.update(a.s);
    a.fill(c.x, c.y, c.w, c.h, 0, 0, 0);
    ExpectBox(shown.update(a.s), {c.x, c.y, c.w, c.h});
    // Now shown: presenting it again changes nothing.
    EXPECT_EQ(shown.update(a.s).width, 0);
  }
}

TEST(ShownPixelsTest, TwoChangesGiveTheBoxAroundBoth) {
  ShownPixels shown;
  Surface a(40, 30);
  shown.update(a.s);
  a.fill(2, 3, 4, 4, 1, 0, 0);
  a.fill(30, 20, 5, 6, 0, 0, 1);
  ExpectBox(shown.update(a.s), {2, 3, 33, 23});
  // Changed back: the same box again, since that is what the screen shows.
  a.fill(0, 0, 40, 30, 1, 1, 1);
  ExpectBox(shown.update(a.s), {2, 3, 33, 23});
}

}  // namespace
}  // namespace host::gtk
