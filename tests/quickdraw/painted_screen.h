// A headless host that keeps a screen of its own for each window and, like
// a window system that paints only what it is told changed, copies into it
// from each presented surface just the region that present names. After
// every present it checks that this screen shows the window's bits exactly
// as a conversion of all of them would, so a drawing routine whose damage
// misses a pixel it wrote fails the test at the present that follows.
#pragma once

#include "host/headless/headless_host.h"
#include "quickdraw/window_record_internal.h"

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

class PaintingHost : public host::headless::HeadlessHost {
 public:
  explicit PaintingHost(host::headless::Options options, int scale = 1)
      : HeadlessHost(std::move(options)), scale(scale) {}

  int scale_factor(host::WindowId) override { return scale; }

  using HeadlessHost::present;
  void present(host::WindowId w, cairo_surface_t* surface,
               const host::PixelRegion& changed) override {
    HeadlessHost::present(w, surface, changed);
    Screen& screen = screens_[w];
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    if (screen.width != width || screen.height != height) {
      // A window of a new size starts grey, a colour no present makes.
      screen = {width, height, std::vector<std::uint32_t>(std::size_t(width) * height, 0x808080)};
    }
    const host::PixelRect all{0, 0, width, height};
    for (const host::PixelRect& r : changed) {
      const host::PixelRect in = host::Intersect(r, all);
      for (int y = in.y; y < in.y + in.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
        for (int x = in.x; x < in.x + in.width; ++x) {
          screen.pixels[std::size_t(y) * width + x] = row[x] & 0xFFFFFF;
        }
      }
    }
    ++checked;
    if (WindowRecord* record = qd::WindowForNative(w)) {
      const std::string wrong = Differences(*record, screen);
      if (!wrong.empty() && first_wrong.empty()) {
        first_wrong = "present " + std::to_string(checked) + ": " + wrong;
      }
      if (!wrong.empty()) ++wrong_presents;
    }
  }

  int scale;
  int checked = 0;         // presents seen
  int wrong_presents = 0;  // presents after which the screen was wrong
  std::string first_wrong;

 private:
  struct Screen {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
  };

  // Where the screen differs from the window's bits converted whole: empty
  // when it does not, else the first differing pixels.
  static std::string Differences(const WindowRecord& w, const Screen& screen) {
    const BitMap& bm = w.pixels;
    const int width = bm.bounds.right - bm.bounds.left;
    if (width == 0 || screen.width % width != 0) return "the surface is not a whole multiple";
    const int s = screen.width / width;
    std::ostringstream out;
    int count = 0;
    std::vector<std::uint32_t> want(screen.width);
    for (int v = 0; v * s < screen.height; ++v) {
      const auto* bits = reinterpret_cast<const unsigned char*>(bm.baseAddr) + v * bm.rowBytes;
      std::uint32_t* fill = want.data();
      for (int h = 0; h < width; ++h) {
        const std::uint32_t colour = (bits[h >> 3] >> (7 - (h & 7))) & 1 ? 0x000000 : 0xFFFFFF;
        for (int k = 0; k < s; ++k) *fill++ = colour;
      }
      for (int y = v * s; y < (v + 1) * s; ++y) {
        const std::uint32_t* row = screen.pixels.data() + std::size_t(y) * screen.width;
        if (std::memcmp(want.data(), row, want.size() * sizeof(std::uint32_t)) == 0) continue;
        for (int x = 0; x < screen.width; ++x) {
          if (row[x] != want[x] && count++ < 4) out << "(" << x << ", " << y << ") ";
        }
      }
    }
    if (count == 0) return {};
    out << "of " << count << " device pixels differ";
    return out.str();
  }

  std::map<host::WindowId, Screen> screens_;
};
