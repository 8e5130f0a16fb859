/*
 * Renders each pixel case on ARGB32 and on RGB24 and checks both against the reference PNGs. Check
 * picks the reference, draws the case and compares; on a mismatch it saves the drawn picture and
 * names its path in the failure. A missing or unreadable reference fails the test before the case
 * is drawn.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "pixel_harness.h"

namespace cgtest {
namespace {

class PixelTest : public ::testing::TestWithParam<PixelCase> {};

std::string FailurePath(const PixelCase& pc, const char* format) {
  std::filesystem::path dir = std::filesystem::path(CAROMBLE_BINARY_DIR) / "cg_pixel_failures";
  std::filesystem::create_directories(dir);
  return (dir / (std::string(pc.name) + "." + format + ".png")).string();
}

void Check(const PixelCase& pc, cairo_format_t format) {
  const bool rgb24 = format == CAIRO_FORMAT_RGB24;
  std::string reference = ReferencePath(pc, rgb24);
  // An RGB24 reference of the case's own wins; otherwise the shared one serves, and Compare then
  // ignores its alpha.
  bool own_reference = rgb24 && std::filesystem::exists(reference);
  if (!own_reference) reference = ReferencePath(pc, false);
  ASSERT_TRUE(std::filesystem::exists(reference))
      << reference << " is missing; make it with cg_make_references";
  CairoSurface expected(cairo_image_surface_create_from_png(reference.c_str()));
  ASSERT_EQ(cairo_surface_status(expected.get()), CAIRO_STATUS_SUCCESS);
  CairoSurface actual = RenderCase(pc, format);
  std::string mismatch = Compare(actual.get(), expected.get(), rgb24 && !own_reference);
  if (!mismatch.empty()) {
    std::string out = FailurePath(pc, rgb24 ? "rgb24" : "argb32");
    cairo_surface_write_to_png(actual.get(), out.c_str());
    ADD_FAILURE() << pc.name << " on " << (rgb24 ? "RGB24" : "ARGB32") << ": " << mismatch
                  << " (drawn: " << out << ")";
  }
}

TEST_P(PixelTest, MatchesReferenceOnArgb32) { Check(GetParam(), CAIRO_FORMAT_ARGB32); }
TEST_P(PixelTest, MatchesReferenceOnRgb24) { Check(GetParam(), CAIRO_FORMAT_RGB24); }

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PixelTest, ::testing::ValuesIn(PixelCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cgtest
