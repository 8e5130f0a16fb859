// The boxes a present repaints: exactly the pixels that differ from the ones
// presented last, in a band for each run of changed rows, the whole surface
// when there is nothing to compare with.
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstring>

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

void ExpectBox(const PixelRect& got, const PixelRect& want) {
  EXPECT_EQ(got.x, want.x);
  EXPECT_EQ(got.y, want.y);
  EXPECT_EQ(got.width, want.width);
  EXPECT_EQ(got.height, want.height);
}

// A region of one box, `want`; none for an empty one.
void ExpectBox(const PixelRegion& got, const PixelRect& want) {
  if (want.width <= 0) {
    EXPECT_TRUE(got.empty());
    return;
  }
  ASSERT_EQ(got.size(), 1u);
  ExpectBox(got[0], want);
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
  EXPECT_EQ(shown.update(a.s).size(), 0u);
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
    EXPECT_EQ(shown.update(a.s).size(), 0u);
  }
}

TEST(ShownPixelsTest, ChangesFarApartGiveABandEachAndNearOnesOne) {
  ShownPixels shown;
  Surface a(40, 30);
  shown.update(a.s);
  a.fill(2, 3, 4, 4, 1, 0, 0);
  a.fill(30, 20, 5, 6, 0, 0, 1);
  PixelRegion got = shown.update(a.s);
  ASSERT_EQ(got.size(), 2u);
  ExpectBox(got[0], {2, 3, 4, 4});
  ExpectBox(got[1], {30, 20, 5, 6});
  // Changed back: the same boxes again, since that is what the screen shows.
  a.fill(0, 0, 40, 30, 1, 1, 1);
  EXPECT_EQ(shown.update(a.s).size(), 2u);
  // Eight unchanged rows apart, or fewer: one band around both.
  a.fill(2, 3, 4, 4, 1, 0, 0);
  a.fill(30, 15, 5, 6, 0, 0, 1);
  ExpectBox(shown.update(a.s), {2, 3, 33, 18});
}

// A present that names the area drawn finds the same box as one that
// compares everything, as long as nothing outside that area changed, and
// keeps a copy as good for the next present.
TEST(ShownPixelsTest, ComparingTheDrawnAreaOnlyFindsWhatComparingAllFinds) {
  struct Case {
    const char* what;
    int x, y, w, h;        // the change, drawn in black
    PixelRect drawn;       // what the present says was drawn
  };
  const Case cases[] = {
      {"a ball inside a bigger drawn area", 8, 12, 6, 6, {4, 10, 20, 12}},
      {"drawn exactly where it changed", 8, 12, 6, 6, {8, 12, 6, 6}},
      {"drawn again in the same colours", 0, 0, 0, 0, {0, 0, 40, 30}},
      {"nothing drawn", 0, 0, 0, 0, {0, 0, 0, 0}},
      {"a drawn area past the edges", 35, 25, 5, 5, {30, 20, 100, 100}},
      {"a drawn area from before the origin", 0, 0, 3, 2, {-10, -10, 20, 20}},
      {"the whole surface", 0, 10, 40, 1, kWholeSurface},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShownPixels partly, wholly;
    Surface a(40, 30);
    partly.update(a.s);
    wholly.update(a.s);
    if (c.w > 0) a.fill(c.x, c.y, c.w, c.h, 0, 0, 0);
    const PixelRegion want = wholly.update(a.s);
    ExpectBox(partly.update(a.s, {c.drawn}), want.empty() ? PixelRect{} : want[0]);
    // Its copy now holds the change: the whole surface compares equal.
    EXPECT_EQ(partly.update(a.s).size(), 0u);
  }
}

TEST(ShownPixelsTest, ANewSizeIsWholeWhateverWasDrawn) {
  ShownPixels shown;
  Surface big(400, 300);
  shown.update(big.s);
  Surface small(40, 30);
  ExpectBox(shown.update(small.s, {PixelRect{0, 0, 0, 0}}), {0, 0, 40, 30});
  EXPECT_EQ(shown.update(small.s).size(), 0u);
}

// Row offsets of the largest windows X allows, and past them, in bytes.
TEST(ShownPixelsTest, RowOffsetsOfHugeSurfacesAreNotInts) {
  struct Case {
    int y, stride;
    std::size_t want;
  };
  const Case cases[] = {
      {0, 131068, 0},
      {16385, 131068, std::size_t{16385} * 131068},  // just past 2 GB
      {32766, 131068, std::size_t{32766} * 131068},  // the last row of 32767 × 32767
      {32767, 2147483644, std::size_t{32767} * 2147483644},
  };
  for (const Case& c : cases) EXPECT_EQ(RowOffset(c.y, c.stride), c.want) << c.y;
}

// Memory reserved but never touched, except for the pages written.
class Reserved {
 public:
  explicit Reserved(std::size_t bytes) : bytes_(bytes) {
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    data_ = p == MAP_FAILED ? nullptr : static_cast<unsigned char*>(p);
  }
  ~Reserved() {
    if (data_) munmap(data_, bytes_);
  }
  unsigned char* data() const { return data_; }

 private:
  std::size_t bytes_;
  unsigned char* data_;
};

// Rows 1 GB apart, so the third starts 2 GB in: its pixels are compared
// where they are, not at an offset that wrapped round.
TEST(ShownPixelsTest, RowsMoreThanTwoGigabytesInAreCompared) {
  constexpr int kStride = 1 << 30;
  constexpr int kWidth = 8, kHeight = 3;
  const Reserved memory(std::size_t{kStride} * (kHeight - 1) + kWidth * 4);
  ASSERT_NE(memory.data(), nullptr);
  cairo_surface_t* s = cairo_image_surface_create_for_data(memory.data(), CAIRO_FORMAT_ARGB32,
                                                           kWidth, kHeight, kStride);
  ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
  ShownPixels shown;
  ExpectBox(shown.update(s), {0, 0, kWidth, kHeight});
  const std::uint32_t black = 0xff000000u;
  std::memcpy(memory.data() + std::size_t{kStride} * 2 + 5 * 4, &black, 4);
  ExpectBox(shown.update(s), {5, 2, 1, 1});
  EXPECT_EQ(shown.update(s).size(), 0u);
  cairo_surface_destroy(s);
}

}  // namespace
}  // namespace host::gtk
