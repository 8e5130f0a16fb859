// Showing a window's one-bit pixels through the host: each bit becomes a
// black or white block of scale × scale device pixels in a cairo surface,
// so that on a desktop with more pixels per point the window is enlarged by
// a whole factor and its edges stay sharp.
//
// The drawing routines say which pixels they wrote (NoteWritten, through
// every BitWriter), so a present converts only those boxes, in place, and
// names them to the host; nothing is compared.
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

// Converts the bit pixels `b` (left on a byte's edge) into the surface's
// data, and gives the device pixels they became.
host::PixelRect ConvertBox(const BitMap& bm, const qd::Box& b, int scale, unsigned char* data,
                           int stride) {
  for (int y = b.top; y < b.bottom; ++y) {
    ConvertRow(reinterpret_cast<const unsigned char*>(bm.baseAddr) +
                   static_cast<std::ptrdiff_t>(y) * bm.rowBytes,
               b.left, b.right, scale, data, stride, y);
  }
  return {b.left * scale, b.top * scale, b.width() * scale, b.height() * scale};
}

}  // namespace

namespace qd {

void NoteWritten(const BitMap& bm, const Box& area) {
  if (area.empty()) return;
  for (WindowRecord* w : WindowList()) {
    const auto begin = reinterpret_cast<std::uintptr_t>(w->bits.data());
    const auto at = reinterpret_cast<std::uintptr_t>(bm.baseAddr);
    if (at < begin || at >= begin + w->bits.size()) continue;
    // The written bitmap may be the window's own or another view of the
    // same bytes: its first byte says where it starts in the window.
    const BitMap& own = w->pixels;
    const Box all{0, 0, own.bounds.right - own.bounds.left, own.bounds.bottom - own.bounds.top};
    Box b = all;
    if (bm.rowBytes == own.rowBytes) {
      const std::uintptr_t offset = at - begin;
      const int dh = static_cast<int>(offset % own.rowBytes) * 8 - bm.bounds.left;
      const int dv = static_cast<int>(offset / own.rowBytes) - bm.bounds.top;
      b = Box{area.left + dh, area.top + dv, area.right + dh, area.bottom + dv}.intersect(all);
    }
    // Whole bytes, as the present converts them.
    b.left &= ~7;
    b.right = std::min(all.right, (b.right + 7) & ~7);
    w->damage.add(b);
    return;
  }
}

void PresentWindow(WindowRecord& w) {
  if (!w.visible || w.bits.empty()) return;
  host::Host& h = host::Current();
  const int scale = std::clamp(h.scale_factor(w.native), 1, 8);
  const BitMap& bm = w.pixels;
  const Box all{0, 0, bm.bounds.right - bm.bounds.left, bm.bounds.bottom - bm.bounds.top};
  // The first present, and the first at a new scale, make the surface and
  // show it whole; after that only what was drawn is shown.
  const bool whole = !w.surface || scale != w.shownScale;
  if (!whole && w.damage.empty()) return;
  if (whole) {
    w.surface.reset(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, all.width() * scale, all.height() * scale));
    cairo_surface_set_device_scale(w.surface.get(), scale, scale);
  }
  cairo_surface_t* s = w.surface.get();
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  if (!data) return;
  host::PixelRegion shown;
  if (whole) {
    shown.push_back(ConvertBox(bm, all, scale, data, stride));
  } else {
    for (const Box& b : w.damage.boxes()) shown.push_back(ConvertBox(bm, b, scale, data, stride));
  }
  cairo_surface_mark_dirty(s);
  w.damage.clear();
  w.shownScale = scale;
  h.present(w.native, s, shown);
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
  return w && (!w->surface || !w->damage.empty());
}

BitMap* GetQDGlobalsScreenBits(BitMap* screenBits) {
  if (!screenBits) return screenBits;
  const host::ScreenRect f = host::Current().screen_frame();
  *screenBits = BitMap{};
  SetRect(&screenBits->bounds, static_cast<short>(f.x), static_cast<short>(f.y),
          static_cast<short>(f.x + f.width), static_cast<short>(f.y + f.height));
  return screenBits;
}
