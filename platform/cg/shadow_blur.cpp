#include "cg/shadow_blur_internal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// One box blur of half-width r along a line of n samples spaced `step`
// apart, with the samples beyond the ends counted as zero (a shadow fades
// out past the edges of the surface rather than smearing them).
void BoxLine(std::uint8_t* line, int n, int step, int r, std::vector<std::uint32_t>& tmp) {
  tmp.assign(static_cast<std::size_t>(n), 0);
  for (int i = 0; i < n; ++i) tmp[static_cast<std::size_t>(i)] = line[i * step];
  const std::uint32_t window = static_cast<std::uint32_t>(2 * r + 1);
  std::uint32_t sum = 0;
  for (int i = 0; i <= r && i < n; ++i) sum += tmp[static_cast<std::size_t>(i)];
  for (int i = 0; i < n; ++i) {
    line[i * step] = static_cast<std::uint8_t>((sum + window / 2) / window);
    int add = i + r + 1, drop = i - r;
    if (add < n) sum += tmp[static_cast<std::size_t>(add)];
    if (drop >= 0) sum -= tmp[static_cast<std::size_t>(drop)];
  }
}

// Half the width of the box whose three passes approach a Gaussian of
// standard deviation radius/2, the softness the platform shows: three boxes
// of width 2r+1 have a variance of r² + r.
int BoxRadius(double radius_px) {
  const double sigma = radius_px / 2;
  return std::max(1, static_cast<int>(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)));
}

}  // namespace

int cg::BlurReach(double radius_px) { return radius_px < 0.5 ? 0 : 3 * BoxRadius(radius_px); }

void cg::BlurAlpha(cairo_surface_t* mask, double radius_px) {
  if (radius_px < 0.5) return;
  cairo_surface_flush(mask);
  std::uint8_t* data = cairo_image_surface_get_data(mask);
  const int w = cairo_image_surface_get_width(mask);
  const int h = cairo_image_surface_get_height(mask);
  const int stride = cairo_image_surface_get_stride(mask);
  if (!data || w <= 0 || h <= 0) return;
  const int r = BoxRadius(radius_px);
  std::vector<std::uint32_t> tmp;
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < h; ++y) BoxLine(data + static_cast<std::ptrdiff_t>(y) * stride, w, 1, r, tmp);
    for (int x = 0; x < w; ++x) BoxLine(data + x, h, stride, r, tmp);
  }
  cairo_surface_mark_dirty(mask);
}
