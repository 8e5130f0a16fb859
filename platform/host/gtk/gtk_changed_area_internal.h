// What changed in a window's surface since it was last presented, so that a
// present repaints (and sends to the X server) only that part of the window.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "host/host.h"

namespace host::gtk {

// Where row `y` of a surface with rows `stride` bytes apart starts. A
// window of 32767 × 32767 pixels has rows 128 K bytes apart and so rows
// beyond 2 GB from its first: the offset is never an int.
std::size_t RowOffset(int y, int stride);

// A copy of the pixels last presented.
class ShownPixels {
 public:
  // Compares `surface` (flushed) with the pixels presented last, inside
  // `area` only (the rest is known to be the same), takes its pixels as the
  // presented ones and returns boxes holding every pixel that differs: one
  // band of rows for each run of changed rows (with gaps of a few rows
  // joined), as wide as what changed in them. A ball at the top and a
  // clock at the bottom are two small boxes, not the window between. A
  // surface of another size or format, or the first one, counts as changed
  // all over.
  PixelRegion update(cairo_surface_t* surface, const PixelRegion& area = {kWholeSurface});
  // Forgets the pixels, so the next update counts as a first one.
  void clear();
  // How many rows are kept as copies: the others are one colour all along,
  // and only that colour is kept.
  std::size_t copied_rows() const;

 private:
  // Takes pixels [l, r) of row `y` from `now` as the presented ones.
  void keep_row(int y, const std::uint32_t* now, int l, int r);

  int width_ = 0, height_ = 0;
  cairo_format_t format_ = CAIRO_FORMAT_INVALID;
  // Row y is colour_[y] all along when copies_[y] is null, and otherwise
  // the width_ pixels there. Most rows of a game's frame are one colour
  // (a blank first frame all of them), so most of a frame is kept in a
  // word a row rather than in a copy.
  std::vector<std::uint32_t> colour_;
  std::vector<std::unique_ptr<std::uint32_t[]>> copies_;
};

}  // namespace host::gtk
