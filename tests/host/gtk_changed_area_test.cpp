// The boxes a present repaints: exactly the pixels that differ from the ones
// presented last, in a band for each run of changed rows, the whole surface
// when there is nothing to compare with.
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstring>

#include "handles/cairo_handles.h"
#include "host/gtk/gtk_changed_area_internal.h"

namespace host::gtk {
namespace {

// Fills a box of `s` with one colour.
void Fill(const CairoSurface& s, double x, double y, double w, double h, double r, double g,
          double b) {
  CairoContext cr(cairo_create(s.get()));
  cairo_set_source_rgb(cr.get(), r, g, b);
  cairo_rectangle(cr.get(), x, y, w, h);
  cairo_fill(cr.get());
  cr.reset();
  cairo_surface_flush(s.get());
}

// A W × H surface, white all over.
CairoSurface WhiteSurface(int w, int h, cairo_format_t format = CAIRO_FORMAT_ARGB32) {
  CairoSurface s(cairo_image_surface_create(format, w, h));
  Fill(s, 0, 0, w, h, 1, 1, 1);
  return s;
}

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
  CairoSurface a = WhiteSurface(40, 30);
  ExpectBox(shown.update(a.get()), {0, 0, 40, 30});
  CairoSurface b = WhiteSurface(20, 30);
  ExpectBox(shown.update(b.get()), {0, 0, 20, 30});
  CairoSurface c = WhiteSurface(20, 30, CAIRO_FORMAT_RGB24);
  ExpectBox(shown.update(c.get()), {0, 0, 20, 30});
}

TEST(ShownPixelsTest, SamePixelsAgainChangeNothing) {
  ShownPixels shown;
  CairoSurface a = WhiteSurface(40, 30);
  shown.update(a.get());
  // Painted over in the same colour, as a full repaint does.
  Fill(a, 0, 0, 40, 30, 1, 1, 1);
  EXPECT_EQ(shown.update(a.get()).size(), 0u);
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
    CairoSurface a = WhiteSurface(40, 30);
    shown.update(a.get());
    Fill(a, c.x, c.y, c.w, c.h, 0, 0, 0);
    ExpectBox(shown.update(a.get()), {c.x, c.y, c.w, c.h});
    // Now shown: presenting it again changes nothing.
    EXPECT_EQ(shown.update(a.get()).size(), 0u);
  }
}

TEST(ShownPixelsTest, ChangesFarApartGiveABandEachAndNearOnesOne) {
  ShownPixels shown;
  CairoSurface a = WhiteSurface(40, 30);
  shown.update(a.get());
  Fill(a, 2, 3, 4, 4, 1, 0, 0);
  Fill(a, 30, 20, 5, 6, 0, 0, 1);
  PixelRegion got = shown.update(a.get());
  ASSERT_EQ(got.size(), 2u);
  ExpectBox(got[0], {2, 3, 4, 4});
  ExpectBox(got[1], {30, 20, 5, 6});
  // Changed back: the same boxes again, since that is what the screen shows.
  Fill(a, 0, 0, 40, 30, 1, 1, 1);
  EXPECT_EQ(shown.update(a.get()).size(), 2u);
  // Eight unchanged rows apart, or fewer: one band around both.
  Fill(a, 2, 3, 4, 4, 1, 0, 0);
  Fill(a, 30, 15, 5, 6, 0, 0, 1);
  ExpectBox(shown.update(a.get()), {2, 3, 33, 18});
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
    CairoSurface a = WhiteSurface(40, 30);
    partly.update(a.get());
    wholly.update(a.get());
    if (c.w > 0) Fill(a, c.x, c.y, c.w, c.h, 0, 0, 0);
    const PixelRegion want = wholly.update(a.get());
    ExpectBox(partly.update(a.get(), {c.drawn}), want.empty() ? PixelRect{} : want[0]);
    // Its copy now holds the change: the whole surface compares equal.
    EXPECT_EQ(partly.update(a.get()).size(), 0u);
  }
}

TEST(ShownPixelsTest, ANewSizeIsWholeWhateverWasDrawn) {
  ShownPixels shown;
  CairoSurface big = WhiteSurface(400, 300);
  shown.update(big.get());
  CairoSurface small = WhiteSurface(40, 30);
  ExpectBox(shown.update(small.get(), {PixelRect{0, 0, 0, 0}}), {0, 0, 40, 30});
  EXPECT_EQ(shown.update(small.get()).size(), 0u);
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
  const CairoSurface s(cairo_image_surface_create_for_data(memory.data(), CAIRO_FORMAT_ARGB32,
                                                           kWidth, kHeight, kStride));
  ASSERT_EQ(cairo_surface_status(s.get()), CAIRO_STATUS_SUCCESS);
  ShownPixels shown;
  ExpectBox(shown.update(s.get()), {0, 0, kWidth, kHeight});
  const std::uint32_t black = 0xff000000u;
  std::memcpy(memory.data() + std::size_t{kStride} * 2 + 5 * 4, &black, 4);
  ExpectBox(shown.update(s.get()), {5, 2, 1, 1});
  EXPECT_EQ(shown.update(s.get()).size(), 0u);
}

// A row of one colour is kept as that colour; only rows with more than one
// are copied, and a row that becomes one colour again gives its copy back.
// The boxes are the same either way.
TEST(ShownPixelsTest, OnlyRowsOfMoreThanOneColourAreCopied) {
  struct Step {
    const char* what;
    int x, y, w, h;
    double grey;        // the colour filled in
    PixelRect box;      // what the present finds changed
    std::size_t copied; // rows kept as copies afterwards
  };
  const Step steps[] = {
      {"a ball on one colour", 8, 12, 16, 16, 0, {8, 12, 16, 16}, 16},
      {"the ball gone", 8, 12, 16, 16, 1, {8, 12, 16, 16}, 0},
      {"a row of another colour all along", 0, 5, 40, 1, 0.5, {0, 5, 40, 1}, 0},
      {"a pixel on that row", 39, 5, 1, 1, 0, {39, 5, 1, 1}, 1},
      {"a pixel beside it, same colour", 38, 5, 1, 1, 0, {38, 5, 1, 1}, 1},
      {"the row one colour again", 0, 5, 40, 1, 1, {0, 5, 40, 1}, 0},
  };
  ShownPixels shown;
  CairoSurface a = WhiteSurface(40, 30);
  shown.update(a.get());
  EXPECT_EQ(shown.copied_rows(), 0u) << "a blank first frame";
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    Fill(a, step.x, step.y, step.w, step.h, step.grey, step.grey, step.grey);
    ExpectBox(shown.update(a.get(), {PixelRect{step.x, step.y, step.w, step.h}}), step.box);
    EXPECT_EQ(shown.copied_rows(), step.copied);
    EXPECT_EQ(shown.update(a.get()).size(), 0u);
  }
  // A new surface with a line down every row is copied whole.
  CairoSurface lined = WhiteSurface(41, 30);
  Fill(lined, 0, 0, 1, 30, 0, 0, 0);
  ExpectBox(shown.update(lined.get()), {0, 0, 41, 30});
  EXPECT_EQ(shown.copied_rows(), 30u);
  Fill(lined, 20, 7, 1, 1, 1, 0, 0);
  ExpectBox(shown.update(lined.get()), {20, 7, 1, 1});
}

}  // namespace
}  // namespace host::gtk
