/// @file
/// A box of a surface's pixels and a region of such boxes: the one way the
/// graphics context, the windows and the host's present name pixels.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

/// A box of a surface's pixels, top-left origin; empty when its width or
/// height is 0 or less.
struct PixelRect {
  int x = 0,       ///< Left edge.
      y = 0,       ///< Top edge.
      width = 0,   ///< Width in pixels.
      height = 0;  ///< Height in pixels.
};

/// The pixels of any of its boxes, which do not overlap.
using PixelRegion = std::vector<PixelRect>;

/// The smallest box holding every pixel of `region`; empty for none.
inline PixelRect Bounds(const PixelRegion& region) {
  std::int64_t x0 = INT64_MAX, y0 = INT64_MAX, x1 = INT64_MIN, y1 = INT64_MIN;
  for (const PixelRect& r : region) {
    if (r.width <= 0 || r.height <= 0) continue;
    x0 = std::min<std::int64_t>(x0, r.x);
    y0 = std::min<std::int64_t>(y0, r.y);
    x1 = std::max(x1, std::int64_t{r.x} + r.width);
    y1 = std::max(y1, std::int64_t{r.y} + r.height);
  }
  if (x1 <= x0 || y1 <= y0) return {};
  const auto clamp = [](std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
  };
  return {clamp(x0), clamp(y0), clamp(x1 - x0), clamp(y1 - y0)};
}

/// The pixels in both boxes; empty (all 0) when they do not meet.
constexpr PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
  const std::int64_t x0 = a.x > b.x ? a.x : b.x;
  const std::int64_t y0 = a.y > b.y ? a.y : b.y;
  const std::int64_t x1 = std::min(std::int64_t{a.x} + a.width, std::int64_t{b.x} + b.width);
  const std::int64_t y1 = std::min(std::int64_t{a.y} + a.height, std::int64_t{b.y} + b.height);
  if (a.width <= 0 || a.height <= 0 || b.width <= 0 || b.height <= 0 || x1 <= x0 || y1 <= y0) {
    return {};
  }
  return {int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
}
