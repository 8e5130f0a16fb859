/*
 * Draws a pixel case into a white cairo image surface and compares two such surfaces channel by
 * channel. RenderCase makes the picture, ReferencePath names the PNG that belongs to it, and
 * Compare describes the first pixel that differs. Loading and saving the images is left to the
 * callers.
 */
#include "pixel_harness.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "cg/cg_handles.h"

namespace cgtest {
namespace {

// Inclusive: channel values 3 apart still match, 4 apart do not.
constexpr int kTolerance = 3;

// Rows are found by the stride, which may be more than 4 * width. The word is in native byte
// order, so bits 24 to 31 hold alpha on ARGB32 and nothing of use on RGB24.
std::uint32_t Word(cairo_surface_t* s, int x, int y) {
  const std::uint8_t* data = cairo_image_surface_get_data(s);
  std::uint32_t w;
  std::memcpy(&w, data + y * cairo_image_surface_get_stride(s) + x * 4, 4);
  return w;
}

}  // namespace

CairoSurface RenderCase(const PixelCase& pc, cairo_format_t format) {
  const int w = static_cast<int>(std::lround(pc.width * pc.scale));
  const int h = static_cast<int>(std::lround(pc.height * pc.scale));
  CairoSurface surface(cairo_image_surface_create(format, w, h));
  // The surface is sized in pixels but drawn on in points: 24 × 12 at scale 2 makes 48 × 24
  // pixels.
  cairo_surface_set_device_scale(surface.get(), pc.scale, pc.scale);
  CairoContext cr(cairo_create(surface.get()));
  cairo_set_source_rgb(cr.get(), 1, 1, 1);
  cairo_paint(cr.get());
  cr.reset();
  cg::ContextHandle c(CGCairoContextCreate(surface.get(), static_cast<CGFloat>(pc.width),
                                           static_cast<CGFloat>(pc.height), pc.flipped));
  pc.draw(c.get());
  // The context is let go before the flush, so that its drawing is complete when Compare reads the
  // pixels directly.
  c.reset();
  cairo_surface_flush(surface.get());
  return surface;
}

std::string ReferencePath(const PixelCase& pc, bool rgb24) {
  return std::string(CAROMBLE_TEST_DIR) + "/reference/" + pc.name + (rgb24 ? ".rgb24" : "") +
         ".png";
}

std::string Compare(cairo_surface_t* actual, cairo_surface_t* expected, bool premultiplied_rgb) {
  cairo_surface_flush(actual);
  cairo_surface_flush(expected);
  const int w = cairo_image_surface_get_width(actual), h = cairo_image_surface_get_height(actual);
  if (w != cairo_image_surface_get_width(expected) ||
      h != cairo_image_surface_get_height(expected)) {
    return "size differs";
  }
  const bool actual_alpha = cairo_image_surface_get_format(actual) == CAIRO_FORMAT_ARGB32;
  const bool expected_alpha = cairo_image_surface_get_format(expected) == CAIRO_FORMAT_ARGB32;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint32_t a = Word(actual, x, y), e = Word(expected, x, y);
      // Both words hold premultiplied colour, which is exactly the colour
      // over black; alpha counts only when both surfaces have it.
      const bool check_alpha = actual_alpha && expected_alpha && !premultiplied_rgb;
      for (int shift = 0; shift < 32; shift += 8) {
        if (shift == 24 && !check_alpha) continue;
        int av = static_cast<int>((a >> shift) & 0xFF), ev = static_cast<int>((e >> shift) & 0xFF);
        if (std::abs(av - ev) > kTolerance) {
          std::ostringstream out;
          out << "pixel (" << x << ", " << y << ") is 0x" << std::hex << a << ", expected 0x" << e;
          return out.str();
        }
      }
    }
  }
  return "";
}

}  // namespace cgtest
