#include "host/gtk/gtk_changed_area_internal.h"

#include <algorithm>
#include <cstring>

namespace host::gtk {

std::size_t RowOffset(int y, int stride) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
}

void ShownPixels::clear() {
  width_ = height_ = 0;
  format_ = CAIRO_FORMAT_INVALID;
  // Given back, not just emptied: a window shrunk from a large size keeps
  // no copy of its largest surface.
  std::vector<std::uint32_t>().swap(pixels_);
}

PixelRegion ShownPixels::update(cairo_surface_t* surface, const PixelRegion& area) {
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const cairo_format_t format = cairo_image_surface_get_format(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const PixelRect all{0, 0, width, height};
  // Only 32-bit pixels are compared; anything else is simply shown whole.
  if (!data || (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24)) {
    clear();
    return {all};
  }
  auto row = [&](int y) {
    return reinterpret_cast<const std::uint32_t*>(data + RowOffset(y, stride));
  };
  if (width != width_ || height != height_ || format != format_) {
    const std::size_t count = static_cast<std::size_t>(width) * height;
    // A smaller surface gets a buffer of its own size, so the memory of a
    // larger one goes back.
    if (pixels_.capacity() > count) std::vector<std::uint32_t>().swap(pixels_);
    pixels_.resize(count);
    width_ = width;
    height_ = height;
    format_ = format;
    const std::size_t row_bytes = static_cast<std::size_t>(width) * sizeof(std::uint32_t);
    for (int y = 0; y < height; ++y) {
      std::memcpy(&pixels_[static_cast<std::size_t>(y) * width], row(y), row_bytes);
    }
    return {all};
  }

  // Runs of changed rows closer than this become one band: each box costs
  // a request to the server, a row of unchanged pixels very little.
  constexpr int kJoinedGap = 8;
  PixelRegion changed;
  for (const PixelRect& a : area) {
    const PixelRect look = Intersect(a, all);
    if (look.width <= 0) continue;
    const int x0 = look.x, x1 = look.x + look.width;
    const std::size_t span_bytes = static_cast<std::size_t>(look.width) * sizeof(std::uint32_t);
    int left = 0, right = 0, top = -1, bottom = 0;
    for (int y = look.y; y < look.y + look.height; ++y) {
      const std::uint32_t* now = row(y);
      std::uint32_t* shown = &pixels_[static_cast<std::size_t>(y) * width];
      if (std::memcmp(now + x0, shown + x0, span_bytes) == 0) continue;
      int l = x0;
      while (now[l] == shown[l]) ++l;
      int r = x1;
      while (now[r - 1] == shown[r - 1]) --r;
      std::memcpy(shown + l, now + l, static_cast<std::size_t>(r - l) * sizeof(std::uint32_t));
      if (top >= 0 && y - bottom > kJoinedGap) {
        changed.push_back({left, top, right - left, bottom - top});
        top = -1;
      }
      if (top < 0) {
        top = y;
        left = l;
        right = r;
      }
      left = std::min(left, l);
      right = std::max(right, r);
      bottom = y + 1;
    }
    if (top >= 0) changed.push_back({left, top, right - left, bottom - top});
  }
  return changed;
}

}  // namespace host::gtk
