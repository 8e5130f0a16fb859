// Showing a window's one-bit pixels through the host: each bit becomes a
// black or white block of scale × scale device pixels in a cairo surface,
// so that on a desktop with more pixels per point the window is enlarged by
// a whole factor and its edges stay sharp.
//
// A present converts only the rows whose bits changed since the last one,
// in place, and names to the host the box of bytes that changed in them.
#include "quickdraw/host_input_internal.h"
#include "quickdraw/raster_internal.h"
#include "quickdraw/window_manager.h"
#include "quickdraw/window_record_internal.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::uint32_t kBlack = 0x000000u;
constexpr std::uint32_t kWhite = 0xFFFFFFu;

// The eight pixels of each byte of bits, the leftmost from the high bit.
using BytePixels = std::array<std::uint32_t, 8>;
constexpr std::array<BytePixels, 256> kBytePixels = [] {
  std::array<BytePixels, 256> table{};
  for (int byte = 0; byte < 256; ++byte) {
    for (int bit = 0; bit < 8; ++bit) table[byte][bit] = (byte >> (7 - bit)) & 1 ? kBlack : kWhite;
  }
  return table;
}();

bool Dirty(const WindowRecord& w) { return w.shown != w.bits; }

// What differs from the bits last shown: one flag per row, and the box of
// bit pixels around the bytes that differ. All of it when nothing was shown
// yet.
struct ChangedBits {
  std::vector<char> rows;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // [x0, x1) × [y0, y1), empty when x1 <= x0
};

ChangedBits Changed(const WindowRecord& w, int width, int height) {
  const int row_bytes = w.port.portBits.rowBytes;
  ChangedBits c;
  if (w.shown.size() != w.bits.size()) {
    c.rows.assign(height, 1);
    c.x1 = width;
    c.y1 = height;
    return c;
  }
  c.rows.assign(height, 0);
  int first = row_bytes, last = -1;
  c.y0 = height;
  for (int y = 0; y < height; ++y) {
    const std::size_t at = static_cast<std::size_t>(y) * row_bytes;
    const auto* now = reinterpret_cast<const unsigned char*>(w.bits.data()) + at;
    const auto* was = reinterpret_cast<const unsigned char*>(w.shown.data()) + at;
    if (std::memcmp(now, was, row_bytes) == 0) continue;
    c.rows[y] = 1;
    c.y0 = std::min(c.y0, y);
    c.y1 = y + 1;
    int l = 0;
    while (now[l] == was[l]) ++l;
    int r = row_bytes - 1;
    while (now[r] == was[r]) --r;
    first = std::min(first, l);
    last = std::max(last, r);
  }
  if (last < 0) return ChangedBits{std::move(c.rows)};
  c.x0 = first * 8;
  c.x1 = std::min(width, (last + 1) * 8);
  return c;
}

// Device row `y` of the surface: its bits as scale × scale blocks.
// Only the pixels [x0, x1) of the row, x0 on a byte's edge.
void ConvertRow(const unsigned char* bits, int x0, int x1, int scale, unsigned char* data,
                int stride, int y) {
  auto* out =
      reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * scale * stride);
  if (scale == 1) {
    int x = x0;
    for (; x + 8 <= x1; x += 8) std::memcpy(out + x, kBytePixels[bits[x >> 3]].data(), 32);
    for (; x < x1; ++x) out[x] = kBytePixels[bits[x >> 3]][x & 7];
    return;
  }
  for (int x = x0; x < x1; ++x) {
    std::fill_n(out + x * scale, scale, kBytePixels[bits[x >> 3]][x & 7]);
  }
  for (int k = 1; k < scale; ++k) {
    std::memcpy(data + (static_cast<std::ptrdiff_t>(y) * scale + k) * stride +
                    static_cast<std::ptrdiff_t>(x0) * scale * 4,
                out + x0 * scale, static_cast<std::size_t>(x1 - x0) * scale * 4);
  }
}

// Brings the window's surface up to date with its bits: the columns
// [x0, x1) of the rows in `changed` are converted again, everything when
// the surface is new.
cairo_surface_t* Render(WindowRecord& w, int scale, const std::vector<char>& changed, int x0,
                        int x1) {
  const BitMap& bm = w.port.portBits;
  const int width = bm.bounds.right - bm.bounds.left;
  const int height = bm.bounds.bottom - bm.bounds.top;
  const bool whole = !w.surface;
  if (whole) {
    w.surface.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width * scale, height * scale));
    cairo_surface_set_device_scale(w.surface.get(), scale, scale);
  }
  cairo_surface_t* s = w.surface.get();
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  if (!data) return nullptr;
  for (int y = 0; y < height; ++y) {
    if (whole || changed[y]) {
      ConvertRow(reinterpret_cast<const unsigned char*>(bm.baseAddr) +
                     static_cast<std::ptrdiff_t>(y) * bm.rowBytes,
                 whole ? 0 : x0, whole ? width : x1, scale, data, stride, y);
    }
  }
  cairo_surface_mark_dirty(s);
  return s;
}

}  // namespace

namespace qd {

void PresentWindow(WindowRecord& w) {
  if (!w.visible || w.bits.empty()) return;
  host::Host& h = host::Current();
  const int scale = std::clamp(h.scale_factor(w.native), 1, 8);
  const BitMap& bm = w.port.portBits;
  const int width = bm.bounds.right - bm.bounds.left;
  const int height = bm.bounds.bottom - bm.bounds.top;
  const bool rescaled = scale != w.shownScale;
  // Unchanged pixels at an unchanged scale are on the screen already; one
  // compare of the whole bitmap says so.
  if (!rescaled && !Dirty(w)) return;
  if (rescaled) {
    // Made again at the new scale, and so shown whole.
    w.surface.reset();
    w.shown.clear();
  }
  const ChangedBits changed = Changed(w, width, height);
  cairo_surface_t* s = Render(w, scale, changed.rows, changed.x0, changed.x1);
  if (!s) return;
  h.present(w.native, s,
            {changed.x0 * scale, changed.y0 * scale, (changed.x1 - changed.x0) * scale,
             (changed.y1 - changed.y0) * scale});
  if (w.shown.size() != w.bits.size()) {
    w.shown = w.bits;
  } else {
    for (int y = changed.y0; y < changed.y1; ++y) {
      if (!changed.rows[y]) continue;
      const std::size_t at = static_cast<std::size_t>(y) * bm.rowBytes;
      std::memcpy(w.shown.data() + at, w.bits.data() + at, bm.rowBytes);
    }
  }
  w.shownScale = scale;
}

void PresentAllWindows() {
  for (WindowRecord* w : WindowList()) PresentWindow(*w);
}

}  // namespace qd
void QDFlushPortBuffer(CGrafPtr port, RgnHandle /*region: the whole port is shown*/) {
  WindowRef w = GetWindowFromPort(port);
  if (!w) return;
  qd::PresentWindow(*w);
  // A poll of the host lets the window system paint now; the input it
  // brings waits in the event queue in arrival order.
  qd::TakeInHostInput();
}

bool QDIsPortBufferDirty(CGrafPtr port) {
  WindowRef w = GetWindowFromPort(port);
  return w && (w->shown.empty() || Dirty(*w));
}

BitMap* GetQDGlobalsScreenBits(BitMap* screenBits) {
  if (!screenBits) return screenBits;
  const host::ScreenRect f = host::Current().screen_frame();
  *screenBits = BitMap{};
  SetRect(&screenBits->bounds, static_cast<short>(f.x), static_cast<short>(f.y),
          static_cast<short>(f.x + f.width), static_cast<short>(f.y + f.height));
  return screenBits;
}
