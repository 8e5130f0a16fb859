/*
 * Reads drawn pixels back from the view's cairo surface as straight colours, with counting and
 * comparing both built on at(), so they judge the same flushed, unpremultiplied values.
 */
#include "canvas.h"

#include <cstdlib>

#include "draw/pintra.h"

namespace picttest {

// A fresh ARGB32 surface is transparent everywhere.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      view_(CairoSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height))) {}

Colour Canvas::at(int x, int y) {
  // Cairo may hold drawing back, so flush before reading its memory directly; x and y must lie on
  // the surface.
  cairo_surface_flush(view_.surface());
  const unsigned char* row =
      cairo_image_surface_get_data(view_.surface()) +
      y * cairo_image_surface_get_stride(view_.surface());
  const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
  const int a = static_cast<int>(p >> 24);
  // Adding a / 2 rounds to nearest: a stored 64 at alpha 128 gives (16320 + 64) / 128 = 128.
  auto unpremultiply = [a](int c) { return a == 0 ? 0 : (c * 255 + a / 2) / a; };
  return {unpremultiply((p >> 16) & 0xff), unpremultiply((p >> 8) & 0xff),
          unpremultiply(p & 0xff), a};
}

int Canvas::painted(int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) n += at(x, y).a > 0;
  }
  return n;
}

bool Canvas::same_as(Canvas& other) {
  // Unequal sizes end here, which keeps the loops within both surfaces.
  if (width_ != other.width_ || height_ != other.height_) return false;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      Colour a = at(x, y), b = other.at(x, y);
      if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) return false;
    }
  }
  return true;
}

void Canvas::save(const char* path) {
  cairo_surface_flush(view_.surface());
  cairo_surface_write_to_png(view_.surface(), path);
}

// Alpha counts like the colours, and a difference of exactly the tolerance still passes.
bool Near(Colour got, Colour want, int tolerance) {
  return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
         std::abs(got.b - want.b) <= tolerance && std::abs(got.a - want.a) <= tolerance;
}

}  // namespace picttest
