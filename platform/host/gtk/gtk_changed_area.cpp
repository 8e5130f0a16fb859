#include "host/gtk/gtk_changed_area_internal.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace host::gtk {

std::size_t RowOffset(int y, int stride) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
}

namespace {

// Whether the `width` pixels at `row` are all one colour.
bool OneColour(const std::uint32_t* row, int width) {
  for (int x = 1; x < width; ++x) {
    if (row[x] != row[0]) return false;
  }
  return true;
}

}  // namespace

void ShownPixels::clear() {
  width_ = height_ = 0;
  format_ = CAIRO_FORMAT_INVALID;
  // Given back, not just emptied: a window shrunk from a large size keeps
  // no copy of its largest surface.
  std::vector<std::uint32_t>().swap(colour_);
  std::vector<std::unique_ptr<std::uint32_t[]>>().swap(copies_);
}

std::size_t ShownPixels::copied_rows() const {
  return static_cast<std::size_t>(
      std::count_if(copies_.begin(), copies_.end(), [](const auto& c) { return c != nullptr; }));
}

void ShownPixels::keep_row(int y, const std::uint32_t* now, int l, int r) {
  auto& copy = copies_[static_cast<std::size_t>(y)];
  if (!copy) {
    // A row of one colour: the rest of the row keeps it.
    copy = std::make_unique_for_overwrite<std::uint32_t[]>(static_cast<std::size_t>(width_));
    std::fill(copy.get(), copy.get() + width_, colour_[static_cast<std::size_t>(y)]);
  }
  std::memcpy(copy.get() + l, now + l, static_cast<std::size_t>(r - l) * sizeof(std::uint32_t));
  if (OneColour(copy.get(), width_)) {
    colour_[static_cast<std::size_t>(y)] = copy[0];
    copy.reset();
  }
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
    clear();
    width_ = width;
    height_ = height;
    format_ = format;
    colour_.resize(static_cast<std::size_t>(height));
    copies_.resize(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
      if (OneColour(row(y), width)) {
        colour_[static_cast<std::size_t>(y)] = width > 0 ? row(y)[0] : 0;
      } else {
        keep_row(y, row(y), 0, width);
      }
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
      const std::uint32_t* copy = copies_[static_cast<std::size_t>(y)].get();
      int l = x0, r = x1;
      if (copy) {
        if (std::memcmp(now + x0, copy + x0, span_bytes) == 0) continue;
        while (now[l] == copy[l]) ++l;
        while (now[r - 1] == copy[r - 1]) --r;
      } else {
        const std::uint32_t colour = colour_[static_cast<std::size_t>(y)];
        while (l < x1 && now[l] == colour) ++l;
        if (l == x1) continue;
        while (now[r - 1] == colour) --r;
      }
      keep_row(y, now, l, r);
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
