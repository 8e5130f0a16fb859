// A box of surface pixels, [x0, x1) × [y0, y1): what the context's shortcuts
// reason in (its clip while it is such a box, a fill on whole pixels, the
// reach of a path's painting).
#pragma once

#include <algorithm>

namespace cg {

struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  bool empty() const { return x1 <= x0 || y1 <= y0; }
  int width() const { return x1 - x0; }
  int height() const { return y1 - y0; }
  bool contains(const PixelBox& b) const {
    return b.x0 >= x0 && b.y0 >= y0 && b.x1 <= x1 && b.y1 <= y1;
  }
  PixelBox intersect(const PixelBox& b) const {
    return {std::max(x0, b.x0), std::max(y0, b.y0), std::min(x1, b.x1), std::min(y1, b.y1)};
  }
  // The box around both, edge by edge: a box with no pixels still counts
  // by its edges, so a start of {INT_MAX, INT_MAX, INT_MIN, INT_MIN} is
  // the box around nothing.
  PixelBox unite(const PixelBox& b) const {
    return {std::min(x0, b.x0), std::min(y0, b.y0), std::max(x1, b.x1), std::max(y1, b.y1)};
  }
  PixelBox offset(int dx, int dy) const { return {x0 + dx, y0 + dy, x1 + dx, y1 + dy}; }
};

}  // namespace cg
