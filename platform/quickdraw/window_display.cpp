// Showing a window's one-bit pixels through the host: each bit becomes a
// black or white block of scale × scale device pixels in a cairo surface,
// so that on a desktop with more pixels per point the window is enlarged by
// a whole factor and its edges stay sharp.
//
// A present converts only the rows whose bits changed since the last one,
// once: the surface being brought up to date also lacks the rows of the
// present before, which it copies from the surface shown then.
#include "quickdraw/host_input_internal.h"
#include "quickdraw/raster_internal.h"
#include "quickdraw/window_manager.h"
#include "quickdraw/window_record_internal.h"

#include <algorithm>
#include <array>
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

// One flag per row: the rows whose bits differ from the ones last shown.
// All rows when nothing was shown yet.
std::vector<char> ChangedRows(const WindowRecord& w, int height) {
  const int row_bytes = w.port.portBits.rowBytes;
  if (w.shown.size() != w.bits.size()) return std::vector<char>(height, 1);
  std::vector<char> changed(height, 0);
  for (int y = 0; y < height; ++y) {
    const std::size_t at = static_cast<std::size_t>(y) * row_bytes;
    changed[y] = std::memcmp(w.bits.data() + at, w.shown.data() + at, row_bytes) != 0;
  }
  return changed;
}

// Device row `y` of the surface: its bits as scale × scale blocks.
void ConvertRow(const unsigned char* bits, int width, int scale, unsigned char* data, int stride,
                int y) {
  auto* out = reinterpret_cast<std::uint32_t*>(data + static_cast<long>(y) * scale * stride);
  if (scale == 1) {
    int x = 0;
    for (; x + 8 <= width; x += 8) std::memcpy(out + x, kBytePixels[bits[x >> 3]].data(), 32);
    for (; x < width; ++x) out[x] = kBytePixels[bits[x >> 3]][x & 7];
    return;
  }
  for (int x = 0; x < width; ++x) std::fill_n(out + x * scale, scale, kBytePixels[bits[x >> 3]][x & 7]);
  for (int k = 1; k < scale; ++k) {
    std::memcpy(data + (static_cast<long>(y) * scale + k) * stride, out,
                static_cast<std::size_t>(width) * scale * 4);
  }
}

// Brings the surface `w.surfaces[w.next]` up to date with the window's
// bits: the rows in `changed` are converted from the bits, the rows it is
// behind on otherwise are copied from `shown_surface` (the surface
// presented last, at this scale, or null), and a surface with nothing
// usable is converted whole.
cairo_surface_t* Render(WindowRecord& w, int scale, const std::vector<char>& changed,
                        cairo_surface_t* shown_surface) {
  const BitMap& bm = w.port.portBits;
  const int width = bm.bounds.right - bm.bounds.left;
  const int height = bm.bounds.bottom - bm.bounds.top;
  CairoSurface& surface = w.surfaces[w.next];
  std::vector<char>& behind = w.behind[w.next];
  if (surface && w.scale[w.next] != scale) surface.reset();
  if (!surface) {
    surface.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width * scale, height * scale));
    cairo_surface_set_device_scale(surface.get(), scale, scale);
    w.scale[w.next] = scale;
    behind.clear();
  }
  cairo_surface_t* s = surface.get();
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  if (!data) return nullptr;
  const unsigned char* from = shown_surface ? cairo_image_surface_get_data(shown_surface) : nullptr;
  const bool whole = behind.empty();
  const auto row_bits = [&](int y) {
    return reinterpret_cast<const unsigned char*>(bm.baseAddr) + y * bm.rowBytes;
  };
  for (int y = 0; y < height; ++y) {
    if (whole || changed[y] || !from) {
      if (whole || changed[y] || behind[y]) ConvertRow(row_bits(y), width, scale, data, stride, y);
    } else if (behind[y]) {
      const long at = static_cast<long>(y) * scale * stride;
      std::memcpy(data + at, from + at, static_cast<std::size_t>(scale) * stride);
    }
  }
  behind.assign(height, 0);
  cairo_surface_mark_dirty(s);
  return s;
}

}  // namespace

namespace qd {

void PresentWindow(WindowRecord& w) {
  if (!w.visible || w.bits.empty()) return;
  host::Host& h = host::current();
  const int scale = std::clamp(h.scale_factor(w.native), 1, 8);
  const BitMap& bm = w.port.portBits;
  const int height = bm.bounds.bottom - bm.bounds.top;
  const bool rescaled = scale != w.shownScale;
  // Unchanged pixels at an unchanged scale are on the screen already; one
  // compare of the whole bitmap says so.
  if (!rescaled && !Dirty(w)) return;
  const std::vector<char> changed =
      rescaled ? std::vector<char>(height, 1) : ChangedRows(w, height);
  const int other = 1 - w.next;
  cairo_surface_t* shown_surface =
      !rescaled && !w.shown.empty() && w.surfaces[other] && w.scale[other] == scale
          ? w.surfaces[other].get()
          : nullptr;
  if (shown_surface) cairo_surface_flush(shown_surface);
  cairo_surface_t* s = Render(w, scale, changed, shown_surface);
  if (!s) return;
  h.present(w.native, s);
  // The surface shown until now lacks what changed in this present.
  std::vector<char>& lacking = w.behind[other];
  if (!lacking.empty()) {
    for (int y = 0; y < height; ++y) lacking[y] |= changed[y];
  }
  w.next = other;
  if (w.shown.size() != w.bits.size()) {
    w.shown = w.bits;
  } else {
    for (int y = 0; y < height; ++y) {
      if (!changed[y]) continue;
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
  const host::ScreenRect f = host::current().screen_frame();
  *screenBits = BitMap{};
  SetRect(&screenBits->bounds, static_cast<short>(f.x), static_cast<short>(f.y),
          static_cast<short>(f.x + f.width), static_cast<short>(f.y + f.height));
  return screenBits;
}
