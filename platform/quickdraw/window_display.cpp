// Showing a window's one-bit pixels through the host: each bit becomes a
// black or white block of scale × scale device pixels in a cairo surface,
// so that on a desktop with more pixels per point the window is enlarged by
// a whole factor and its edges stay sharp.
#include "quickdraw/host_input_internal.h"
#include "quickdraw/raster_internal.h"
#include "quickdraw/window_manager.h"
#include "quickdraw/window_record_internal.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

bool Dirty(const WindowRecord& w) { return w.shown != w.bits; }

// Brings the surface `w.surfaces[w.next]` up to date with the window's
// bits, redrawing only the rows that differ from what it held.
cairo_surface_t* Render(WindowRecord& w, int scale) {
  const BitMap& bm = w.port.portBits;
  const int width = bm.bounds.right - bm.bounds.left;
  const int height = bm.bounds.bottom - bm.bounds.top;
  CairoSurface& surface = w.surfaces[w.next];
  std::vector<char>& held = w.held[w.next];
  if (surface && w.scale[w.next] != scale) surface.reset();
  if (!surface) {
    surface.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width * scale, height * scale));
    cairo_surface_set_device_scale(surface.get(), scale, scale);
    w.scale[w.next] = scale;
    held.clear();
  }
  cairo_surface_t* s = surface.get();
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  if (!data) return nullptr;
  const bool whole = held.size() != w.bits.size();
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const unsigned char*>(bm.baseAddr) + y * bm.rowBytes;
    if (!whole && std::memcmp(row, held.data() + y * bm.rowBytes, bm.rowBytes) == 0) continue;
    auto* out = reinterpret_cast<std::uint32_t*>(data + static_cast<long>(y) * scale * stride);
    for (int x = 0; x < width; ++x) {
      const bool black = (row[x >> 3] >> (7 - (x & 7))) & 1;
      std::fill_n(out + x * scale, scale, black ? 0x000000u : 0xFFFFFFu);
    }
    for (int k = 1; k < scale; ++k) {
      std::memcpy(data + (static_cast<long>(y) * scale + k) * stride, out,
                  static_cast<std::size_t>(width) * scale * 4);
    }
  }
  held = w.bits;
  cairo_surface_mark_dirty(s);
  return s;
}

}  // namespace

namespace qd {

void PresentWindow(WindowRecord& w) {
  if (!w.visible || w.bits.empty()) return;
  host::Host& h = host::current();
  const int scale = std::clamp(h.scale_factor(w.native), 1, 8);
  // Unchanged pixels at an unchanged scale are on the screen already.
  if (!w.shown.empty() && !Dirty(w) && scale == w.shownScale) return;
  cairo_surface_t* s = Render(w, scale);
  if (!s) return;
  h.present(w.native, s);
  w.next = 1 - w.next;
  w.shown = w.bits;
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
