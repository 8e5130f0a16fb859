#include "host/gtk/gtk_changed_area_internal.h"

#include <algorithm>
#include <cstring>

namespace host::gtk {

PixelBox ShownPixels::update(cairo_surface_t* surface) {
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const cairo_format_t format = cairo_image_surface_get_format(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const PixelBox all{0, 0, width, height};
  // Only 32-bit pixels are compared; anything else is simply shown whole.
  if (!data || (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24)) {
    width_ = height_ = 0;
    pixels_.clear();
    return all;
  }
  const std::size_t row_bytes = static_cast<std::size_t>(width) * sizeof(std::uint32_t);
  auto row = [&](int y) { return reinterpret_cast<const std::uint32_t*>(data + y * stride); };
  if (width != width_ || height != height_ || format != format_) {
    width_ = width;
    height_ = height;
    format_ = format;
    pixels_.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) std::memcpy(&pixels_[std::size_t(y) * width], row(y), row_bytes);
    return all;
  }

  int left = width, right = 0, top = height, bottom = 0;
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* now = row(y);
    std::uint32_t* shown = &pixels_[static_cast<std::size_t>(y) * width];
    if (std::memcmp(now, shown, row_bytes) == 0) continue;
    top = std::min(top, y);
    bottom = y + 1;
    int l = 0;
    while (now[l] == shown[l]) ++l;
    int r = width;
    while (now[r - 1] == shown[r - 1]) --r;
    left = std::min(left, l);
    right = std::max(right, r);
    std::memcpy(shown + l, now + l, static_cast<std::size_t>(r - l) * sizeof(std::uint32_t));
  }
  if (bottom == 0) return {};
  return {left, top, right - left, bottom - top};
}

}  // namespace host::gtk
