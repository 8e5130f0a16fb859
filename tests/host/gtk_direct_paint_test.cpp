// The boxes a present paints are the ones it names, cut to the surface, and
// rows are found with offsets that do not wrap on the largest surfaces.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "handles/cairo_handles.h"
#include "host/gtk/gtk_direct_paint_internal.h"

namespace host::gtk {
namespace {

TEST(DirectPaintTest, TheBoxesPaintedAreTheOnesNamedCutToTheSurface) {
  const CairoSurface s(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 40, 30));
  struct Case {
    const char* what;
    PixelRegion region;
    PixelRegion want;
  } cases[] = {
      {"inside", {{3, 4, 5, 6}, {20, 10, 8, 8}}, {{3, 4, 5, 6}, {20, 10, 8, 8}}},
      {"the whole surface", {kWholeSurface}, {{0, 0, 40, 30}}},
      {"over the edges", {{-5, -5, 10, 10}, {35, 25, 100, 100}}, {{0, 0, 5, 5}, {35, 25, 5, 5}}},
      {"outside or empty", {{40, 0, 5, 5}, {0, -9, 5, 9}, {3, 3, 0, 4}, {3, 3, 4, -1}}, {}},
      {"none", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PixelRegion got = BoxesWithin(c.region, s.get());
    ASSERT_EQ(got.size(), c.want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].x, c.want[i].x);
      EXPECT_EQ(got[i].y, c.want[i].y);
      EXPECT_EQ(got[i].width, c.want[i].width);
      EXPECT_EQ(got[i].height, c.want[i].height);
    }
  }
}

// Row offsets of the largest windows X allows, and past them, in bytes.
TEST(DirectPaintTest, RowOffsetsOfHugeSurfacesAreNotInts) {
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

}  // namespace
}  // namespace host::gtk
