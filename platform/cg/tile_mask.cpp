/*
 * Converts pixel boxes to boxes of 8-pixel tiles and keeps the tiles' bits packed in words, row
 * after row. reset sizes the storage that the other methods index. A box goes through
 * tiles_meeting or tiles_within first, and the result goes to mark or all_set, which do not clip
 * it themselves.
 */
#include "cg/tile_mask_internal.h"

#include <algorithm>

namespace {

// The bits [x0, x1) of word `w` of a row (64 tiles to a word).
std::uint64_t Bits(int w, int x0, int x1) {
  const int lo = std::max(x0 - w * 64, 0), hi = std::min(x1 - w * 64, 64);
  if (hi <= lo) return 0;
  // Shifting a 64-bit value by 64 is undefined, so a full upper end takes all ones. Tiles [60, 70)
  // give bits 60 to 63 in word 0 and bits 0 to 5 in word 1.
  const std::uint64_t upto_hi = hi == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << hi) - 1;
  return upto_hi & ~((std::uint64_t{1} << lo) - 1);
}

}  // namespace

void cg::TileMask::reset(const PixelBox& bounds) {
  bounds_ = bounds;
  // Rounded up so that a cut edge tile gets a bit: 20 pixels need (20 + 7) >> 3 = 3 tiles.
  tiles_ = {0, 0, (bounds.x1 + kSize - 1) >> kShift, (bounds.y1 + kSize - 1) >> kShift};
  words_per_row_ = (tiles_.x1 + 63) / 64;
  bits_.assign(static_cast<std::size_t>(words_per_row_) * std::max(tiles_.y1, 0), 0);
}

cg::PixelBox cg::TileMask::tiles_meeting(const PixelBox& box) const {
  const PixelBox b = box.intersect(bounds_);
  if (b.empty()) return {};
  return {b.x0 >> kShift, b.y0 >> kShift, (b.x1 + kSize - 1) >> kShift,
          (b.y1 + kSize - 1) >> kShift};
}

cg::PixelBox cg::TileMask::tiles_within(const PixelBox& box) const {
  const PixelBox b = box.intersect(bounds_);
  if (b.empty()) return {};
  // On a surface 20 pixels wide, a box ending at 20 takes in the cut third tile, while one ending
  // at 19 stops at 19 >> 3 = 2.
  const int x1 = b.x1 == bounds_.x1 ? tiles_.x1 : b.x1 >> kShift;
  const int y1 = b.y1 == bounds_.y1 ? tiles_.y1 : b.y1 >> kShift;
  return {(b.x0 + kSize - 1) >> kShift, (b.y0 + kSize - 1) >> kShift, x1, y1};
}

void cg::TileMask::mark(const PixelBox& tiles, bool set) {
  if (tiles.empty()) return;
  for (int y = tiles.y0; y < tiles.y1; ++y) {
    std::uint64_t* row = bits_.data() + static_cast<std::size_t>(y) * words_per_row_;
    for (int w = tiles.x0 >> 6; w <= (tiles.x1 - 1) >> 6; ++w) {
      const std::uint64_t bits = Bits(w, tiles.x0, tiles.x1);
      row[w] = set ? row[w] | bits : row[w] & ~bits;
    }
  }
}

bool cg::TileMask::all_set(const PixelBox& tiles) const {
  // No tiles count as not set, so an empty box never passes for a known one.
  if (tiles.empty()) return false;
  const int w0 = tiles.x0 >> 6, w1 = (tiles.x1 - 1) >> 6;
  const std::uint64_t* row = bits_.data() + static_cast<std::size_t>(tiles.y0) * words_per_row_;
  if (w0 == w1) {
    // The usual box: its tiles lie in one word of each row.
    const std::uint64_t bits = Bits(w0, tiles.x0, tiles.x1);
    for (int y = tiles.y0; y < tiles.y1; ++y, row += words_per_row_) {
      if ((row[w0] & bits) != bits) return false;
    }
    return true;
  }
  for (int y = tiles.y0; y < tiles.y1; ++y, row += words_per_row_) {
    for (int w = w0; w <= w1; ++w) {
      const std::uint64_t bits = Bits(w, tiles.x0, tiles.x1);
      if ((row[w] & bits) != bits) return false;
    }
  }
  return true;
}

bool cg::TileMask::any_set() const {
  return std::any_of(bits_.begin(), bits_.end(), [](std::uint64_t w) { return w != 0; });
}

void cg::TileMask::clear() { std::fill(bits_.begin(), bits_.end(), 0); }
