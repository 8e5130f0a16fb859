// Copying bit images between bitmaps through a source mode.
#include "quickdraw/raster_internal.h"

#include <vector>

void CopyBits(const BitMap* srcBits, const BitMap* dstBits, const Rect* srcRect,
              const Rect* dstRect, short mode, RgnHandle /*maskRgn: no regions exist*/) {
  if (!srcBits || !dstBits || !srcRect || !dstRect) return;
  const qd::Box src = qd::ToBox(*srcRect), dst = qd::ToBox(*dstRect);
  if (src.empty() || dst.empty()) return;

  qd::Box area = dst.intersect(qd::PixelBox(*dstBits));
  // Drawing into the current port's own bitmap obeys the port's clipping.
  const GrafPort& port = qd::CurrentPort();
  if (dstBits->baseAddr != nullptr && dstBits->baseAddr == port.portBits.baseAddr) {
    area = area.intersect(qd::ClipBox(port));
  }
  if (area.empty()) return;

  // Read every source pixel first, so that a copy within one bitmap whose
  // rectangles overlap reads the image as it was before the copy. -1 marks
  // a pixel whose source lies outside the source bitmap: it is left alone.
  const qd::Box have = qd::PixelBox(*srcBits);
  std::vector<signed char> source(static_cast<size_t>(area.width()) * area.height());
  for (int v = area.top; v < area.bottom; ++v) {
    // Nearest source pixel when the rectangles differ in size.
    const int sv = src.top + static_cast<int>(static_cast<long>(v - dst.top) * src.height() /
                                              dst.height());
    for (int h = area.left; h < area.right; ++h) {
      const int sh = src.left + static_cast<int>(static_cast<long>(h - dst.left) *
                                                 src.width() / dst.width());
      const bool inside = sh >= have.left && sh < have.right && sv >= have.top && sv < have.bottom;
      source[static_cast<size_t>(v - area.top) * area.width() + (h - area.left)] =
          inside ? static_cast<signed char>(qd::BitAt(*srcBits, sh, sv)) : -1;
    }
  }
  for (int v = area.top; v < area.bottom; ++v) {
    for (int h = area.left; h < area.right; ++h) {
      const signed char s = source[static_cast<size_t>(v - area.top) * area.width() + (h - area.left)];
      if (s < 0) continue;
      qd::SetBitAt(*dstBits, h, v, qd::Transfer(mode & 7, s != 0, qd::BitAt(*dstBits, h, v)));
    }
  }
}
