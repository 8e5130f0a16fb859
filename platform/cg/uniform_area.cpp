// The area of one known pixel value, in tiles.
#include "cg/uniform_area_internal.h"

#include <algorithm>

namespace {

// The bits [x0, x1) of word `w` of a row (64 tiles to a word).
std::uint64_t Bits(int w, int x0, int x1) {
  const int lo = std::max(x0 - w * 64, 0), hi = std::min(x1 - w * 64, 64);
  if (hi <= lo) return 0;
  const std::uint64_t upto_hi = hi == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << hi) - 1;
  return upto_hi & ~((std::uint64_t{1} << lo) - 1);
}

}  // namespace

cg::PixelBox cg::UniformArea::TilesMeeting(const PixelBox& box) const {
  const PixelBox b = box.intersect(bounds_);
  if (b.empty()) return {};
  constexpr int kTile = 1 << kTileShift;
  return {b.x0 >> kTileShift, b.y0 >> kTileShift, (b.x1 + kTile - 1) >> kTileShift,
          (b.y1 + kTile - 1) >> kTileShift};
}

cg::PixelBox cg::UniformArea::TilesWithin(const PixelBox& box) const {
  // A tile cut by the surface's right or bottom edge is whole when the box
  // reaches that edge.
  const PixelBox b = box.intersect(bounds_);
  if (b.empty()) return {};
  constexpr int kTile = 1 << kTileShift;
  const int x1 = b.x1 == bounds_.x1 ? tiles_.x1 : b.x1 >> kTileShift;
  const int y1 = b.y1 == bounds_.y1 ? tiles_.y1 : b.y1 >> kTileShift;
  return {(b.x0 + kTile - 1) >> kTileShift, (b.y0 + kTile - 1) >> kTileShift, x1, y1};
}

void cg::UniformArea::Mark(const PixelBox& tiles, bool known) {
  if (tiles.empty()) return;
  for (int y = tiles.y0; y < tiles.y1; ++y) {
    std::uint64_t* row = known_.data() + static_cast<std::size_t>(y) * words_per_row_;
    for (int w = tiles.x0 >> 6; w <= (tiles.x1 - 1) >> 6; ++w) {
      const std::uint64_t bits = Bits(w, tiles.x0, tiles.x1);
      row[w] = known ? row[w] | bits : row[w] & ~bits;
    }
  }
}

bool cg::UniformArea::AllKnown(const PixelBox& tiles) const {
  const int w0 = tiles.x0 >> 6, w1 = (tiles.x1 - 1) >> 6;
  const std::uint64_t* row = known_.data() + static_cast<std::size_t>(tiles.y0) * words_per_row_;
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

bool cg::UniformArea::Holds(const PixelBox& box, std::uint32_t pixel) const {
  // Nothing of a box outside the surface is known.
  if (!any_ || pixel != pixel_ || box.empty() || !bounds_.contains(box)) return false;
  return AllKnown(TilesMeeting(box));
}

void cg::UniformArea::Filled(const PixelBox& box, std::uint32_t pixel) {
  if (!active_ || box.empty()) return;
  if (pixel != pixel_) {
    // A fill in another value: what it touches no longer holds the old
    // one. The new value is remembered instead when nothing known of the
    // old is left.
    Touched(box);
    if (any_ && std::any_of(known_.begin(), known_.end(), [](std::uint64_t w) { return w != 0; })) {
      return;
    }
    pixel_ = pixel;
  }
  const PixelBox tiles = TilesWithin(box);
  if (tiles.empty()) return;
  Mark(tiles, true);
  any_ = true;
}

void cg::UniformArea::Touched(const PixelBox& box) {
  if (any_) Mark(TilesMeeting(box), false);
}

void cg::UniformArea::Forget() {
  std::fill(known_.begin(), known_.end(), 0);
  any_ = false;
}

void cg::UniformArea::Start(const PixelBox& bounds) {
  constexpr int kTile = 1 << kTileShift;
  bounds_ = bounds;
  tiles_ = {0, 0, (bounds.x1 + kTile - 1) >> kTileShift, (bounds.y1 + kTile - 1) >> kTileShift};
  words_per_row_ = (tiles_.x1 + 63) / 64;
  known_.assign(static_cast<std::size_t>(words_per_row_) * tiles_.y1, 0);
  any_ = false;
  active_ = !bounds.empty();
}

void cg::UniformArea::Stop() {
  Forget();
  active_ = false;
}
