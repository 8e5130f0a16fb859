// What changed in a window's surface since it was last presented, so that a
// present repaints (and sends to the X server) only that part of the window.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

namespace host::gtk {

// A box of surface pixels; empty when its width is 0.
struct PixelBox {
  int x = 0, y = 0, width = 0, height = 0;
};

// A copy of the pixels last presented.
class ShownPixels {
 public:
  // Compares `surface` (flushed) with the pixels presented last, takes its
  // pixels as the presented ones and returns the smallest box holding every
  // pixel that differs. A surface of another size or format, or the first
  // one, counts as changed all over.
  PixelBox update(cairo_surface_t* surface);

 private:
  int width_ = 0, height_ = 0;
  cairo_format_t format_ = CAIRO_FORMAT_INVALID;
  std::vector<std::uint32_t> pixels_;  // rows of width_, no padding
};

}  // namespace host::gtk
