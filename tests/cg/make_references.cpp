// Writes the reference images of the pixel cases into the source tree's
// tests/cg/reference/, to be looked at before they are committed. Run by
// hand only: cg_make_references [NAME...] (all cases without names).
#include <cstdio>
#include <cstring>

#include "pixel_harness.h"

namespace {

// True when the RGB24 drawing equals the ARGB32 one composited over black,
// so that one reference serves both formats.
bool Rgb24Agrees(cairo_surface_t* argb, cairo_surface_t* rgb) {
  return cgtest::Compare(rgb, argb, true).empty();
}

}  // namespace

int main(int argc, char** argv) {
  for (const cgtest::PixelCase& pc : cgtest::PixelCases()) {
    bool wanted = argc == 1;
    for (int i = 1; i < argc; ++i) wanted = wanted || std::strcmp(argv[i], pc.name) == 0;
    if (!wanted) continue;
    CairoSurface argb = cgtest::RenderCase(pc, CAIRO_FORMAT_ARGB32);
    CairoSurface rgb = cgtest::RenderCase(pc, CAIRO_FORMAT_RGB24);
    const std::string path = cgtest::ReferencePath(pc, false);
    const std::string rgb_path = cgtest::ReferencePath(pc, true);
    cairo_surface_write_to_png(argb.get(), path.c_str());
    std::printf("%s\n", path.c_str());
    if (Rgb24Agrees(argb.get(), rgb.get())) {
      std::remove(rgb_path.c_str());
    } else {
      cairo_surface_write_to_png(rgb.get(), rgb_path.c_str());
      std::printf("%s\n", rgb_path.c_str());
    }
  }
  return 0;
}
