// Caromble on a machine without its DejaVu faces: fontconfig is pointed at
// a configuration with only another font folder, and the strip's credit
// line is still drawn, in fontconfig's best match for the face, with one
// stderr line naming the stand-in.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "handles/cairo_handles.h"
#include "program_run.h"

namespace {

namespace fs = std::filesystem;

// Font folders without DejaVu that the test's machine may have;
// scripts/install-deps --tests installs the first.
constexpr const char* kOtherFontFolders[] = {
    "/usr/share/fonts/opentype/urw-base35",
    "/usr/share/fonts/truetype/liberation2",
    "/usr/share/fonts/truetype/liberation",
    "/usr/share/fonts/truetype/freefont",
};

std::string OtherFontFolder() {
  for (const char* folder : kOtherFontFolders) {
    if (fs::is_directory(folder)) return folder;
  }
  return {};
}

// Pixels darker than mid grey in rows [top, bottom) and columns [left, right).
int DarkPixels(cairo_surface_t* s, int left, int top, int right, int bottom) {
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  int dark = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const auto pixel = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
      const int grey = (((pixel >> 16) & 0xff) + ((pixel >> 8) & 0xff) + (pixel & 0xff)) / 3;
      if (grey < 128) ++dark;
    }
  }
  return dark;
}

TEST(StandInFont, WithoutDejaVuTheStripIsDrawnInTheBestMatchAndOneLineNamesIt) {
  const std::string folder = OtherFontFolder();
  ASSERT_FALSE(folder.empty()) << "no font folder without DejaVu; run scripts/install-deps --tests";
  ScratchDir dir;
  const std::string config = dir.file(
      "fonts.conf", "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                    "<fontconfig>\n  <dir>" + folder + "</dir>\n  <cachedir>" + dir.path() +
                        "/cache</cachedir>\n</fontconfig>\n");
  const std::string script = dir.file("frame.script", "0.5 snapshot frame\n1 quit\n");
  const ProgramRun run = RunProgram(CAROMBLE_BINARY_DIR "/bin/caromble",
                                    {{"CAROMBLE_HOST", "headless"},
                                     {"CAROMBLE_SCRIPT", script},
                                     {"CAROMBLE_FRAMES", dir.path()},
                                     {"CAROMBLE_CLOCK_START", ""},
                                     {"FONTCONFIG_FILE", config},
                                     {"FONTCONFIG_PATH", ""}});
  ASSERT_EQ(run.status, 0) << run.err;

  const std::string prefix =
      "cg: the face DejaVu Sans Book is not installed (package fonts-dejavu-core); ";
  const std::size_t at = run.err.find(prefix);
  ASSERT_NE(at, std::string::npos) << run.err;
  const std::string rest = run.err.substr(at + prefix.size());
  const std::string stand_in = rest.substr(0, rest.find(" stands in\n"));
  ASSERT_NE(rest.find(" stands in\n"), std::string::npos) << run.err;
  EXPECT_FALSE(stand_in.empty());
  EXPECT_EQ(stand_in.find("DejaVu"), std::string::npos) << stand_in;
  // Said once, whatever draws text in the face.
  EXPECT_EQ(run.err.find(prefix, at + 1), std::string::npos) << run.err;

  const CairoSurface frame(
      cairo_image_surface_create_from_png((dir.path() + "/frame.png").c_str()));
  ASSERT_EQ(cairo_surface_status(frame.get()), CAIRO_STATUS_SUCCESS);
  ASSERT_GE(cairo_image_surface_get_height(frame.get()), 342);
  // The credit line: from h 10 to well before the best-time box at 430,
  // its baseline at v 336, below the strip's line (rows 320 and 321).
  EXPECT_GT(DarkPixels(frame.get(), 0, 324, 428, 342), 200);
}

}  // namespace
