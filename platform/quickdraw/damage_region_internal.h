// The pixels of a window's bitmap written since its last present, kept as
// a few boxes that do not overlap. Internal to the library.
#pragma once

#include "quickdraw/raster_internal.h"

#include <cstddef>
#include <vector>

namespace qd {

class DamageRegion {
 public:
  // More boxes than this are folded into the one box around them all: each
  // box costs the host a request, and a present rarely needs more.
  static constexpr std::size_t kMaxBoxes = 16;
  // Two boxes become the box around both when that adds at most this many
  // pixels that neither holds: converting a few more pixels costs less than
  // a box of their own.
  static constexpr long kSlack = 512;

  // Adds the pixels of `b`. Afterwards the boxes still do not overlap, and
  // together they hold every pixel added since the last clear.
  void add(const Box& b);
  void clear() { boxes_.clear(); }
  bool empty() const { return boxes_.empty(); }
  const std::vector<Box>& boxes() const { return boxes_; }

 private:
  std::vector<Box> boxes_;
};

}  // namespace qd
