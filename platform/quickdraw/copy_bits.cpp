// Copying bit images between bitmaps through a source mode.
#include "quickdraw/raster_internal.h"

#include <cstddef>
#include <vector>

namespace {

// The common copy, a byte at a time: rectangles of one size, every source
// pixel inside the source bitmap, and two bitmaps apart (so nothing is
// read after it was written). The bits of the pixel rule below, eight at
// once. Returns false when the copy is not of this kind.
bool CopyRowsBytewise(const BitMap& from, const BitMap& to, const qd::Box& src,
                      const qd::Box& dst, const qd::Box& area, short mode) {
  if (src.width() != dst.width() || src.height() != dst.height() ||
      from.baseAddr == to.baseAddr) {
    return false;
  }
  const qd::Box read{area.left - dst.left + src.left, area.top - dst.top + src.top,
                     area.right - dst.left + src.left, area.bottom - dst.top + src.top};
  const qd::Box readable = read.intersect(qd::PixelBox(from));
  if (readable.width() != read.width() || readable.height() != read.height()) return false;
  qd::CombineBits(from, read.left, read.top, to, area, mode & 7);
  return true;
}

}  // namespace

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

  if (CopyRowsBytewise(*srcBits, *dstBits, src, dst, area, mode)) return;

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
  const qd::BitWriter out(*dstBits, area);
  for (int v = area.top; v < area.bottom; ++v) {
    for (int h = area.left; h < area.right; ++h) {
      const signed char s = source[static_cast<size_t>(v - area.top) * area.width() + (h - area.left)];
      if (s < 0) continue;
      out.set(h, v, qd::Transfer(mode & 7, s != 0, out.at(h, v)));
    }
  }
}
