// One bit for each 8 × 8 tile of a surface: what the context knows of its
// pixels (uniform_area) and what it has drawn into since its owner last
// looked (drawn_tiles) are both kept this way, at a cost of a few words per
// box.
#pragma once

#include <cstdint>
#include <vector>

#include "cg/pixel_box_internal.h"

namespace cg {

class TileMask {
 public:
  static constexpr int kShift = 3;
  static constexpr int kSize = 1 << kShift;

  // A mask of the tiles of `bounds`, none set.
  void reset(const PixelBox& bounds);
  const PixelBox& bounds() const { return bounds_; }
  // The tiles `box` meets, or those it covers whole (a tile cut by the
  // surface's right or bottom edge is whole when the box reaches that
  // edge), as [x0, x1) × [y0, y1) in tiles, within the surface.
  PixelBox tiles_meeting(const PixelBox& box) const;
  PixelBox tiles_within(const PixelBox& box) const;
  // Sets or clears the bits of `tiles`.
  void mark(const PixelBox& tiles, bool set);
  // Every bit of `tiles` is set.
  bool all_set(const PixelBox& tiles) const;
  bool any_set() const;
  void clear();
  // Calls `run(x0, x1)` for each run of tiles [x0, x1) of tile row `y`,
  // within [from, to), whose bits are `set`.
  template <class Run>
  void for_each_run(int y, int from, int to, bool set, Run&& run) const {
    const std::uint64_t* row = bits_.data() + static_cast<std::size_t>(y) * words_per_row_;
    for (int x = next(row, from, to, set); x < to;) {
      const int end = next(row, x, to, !set);
      run(x, end);
      x = next(row, end, to, set);
    }
  }

 private:
  // The first tile from `x` on, before `to`, whose bit is `set`; `to` if none.
  static int next(const std::uint64_t* row, int x, int to, bool set) {
    while (x < to) {
      std::uint64_t word = row[x >> 6];
      if (!set) word = ~word;
      word >>= (x & 63);
      if (word) {
        x += __builtin_ctzll(word);
        return x < to ? x : to;
      }
      x = (x | 63) + 1;
    }
    return to;
  }

  PixelBox bounds_;
  PixelBox tiles_;  // every tile of the surface
  int words_per_row_ = 0;
  std::vector<std::uint64_t> bits_;  // rows of tiles, 64 to a word
};

}  // namespace cg
