// Copying bit images between bitmaps through a source mode.
#include "quickdraw/raster_internal.h"

#include <cstddef>
#include <vector>

namespace {

// The common copy, a byte at a time: rectangles of one size, every source
// pixel inside the source bitmap, and two bitmaps apart (so nothing is
// read after it was written). Each destination byte takes the eight source
// bits that line up with it, through the mode, and a mask keeps the bits
// outside the area at the row's two ends: the bits of the pixel rule below,
// eight at once. Returns false when the copy is not of this kind.
bool CopyRowsBytewise(const BitMap& from, const BitMap& to, const qd::Box& src,
                      const qd::Box& dst, const qd::Box& area, short mode) {
  if (src.width() != dst.width() || src.height() != dst.height() ||
      from.baseAddr == to.baseAddr) {
    return false;
  }
  const qd::Box have = qd::PixelBox(from);
  const qd::Box read{area.left - dst.left + src.left, area.top - dst.top + src.top,
                     area.right - dst.left + src.left, area.bottom - dst.top + src.top};
  const qd::Box readable = read.intersect(have);
  if (readable.width() != read.width() || readable.height() != read.height()) return false;
  const int dx0 = area.left - to.bounds.left, dx1 = area.right - to.bounds.left;
  // Destination bit x reads source bit x + offset of the row.
  const int offset = (read.left - from.bounds.left) - dx0;
  const qd::BitWriter out(to, area);
  for (int v = area.top; v < area.bottom; ++v) {
    const auto* src_row = reinterpret_cast<const unsigned char*>(from.baseAddr) +
                          static_cast<std::ptrdiff_t>(v - dst.top + src.top - from.bounds.top) *
                              from.rowBytes;
    unsigned char* dst_row = out.row(v);
    const auto source_byte = [&](int at) -> unsigned {
      return at >= 0 && at < from.rowBytes ? src_row[at] : 0u;
    };
    for (int at = dx0 >> 3; at <= (dx1 - 1) >> 3; ++at) {
      const int p = at * 8 + offset;  // the source bit under this byte's first
      const int first = p >= 0 ? p >> 3 : -((7 - p) >> 3);
      const int bit = p - first * 8;
      unsigned bits = ((source_byte(first) << 8 | source_byte(first + 1)) >> (8 - bit)) & 0xFF;
      if (mode & 4) bits = ~bits & 0xFF;
      dst_row[at] = qd::TransferByte(mode, bits, dst_row[at], qd::SpanMask(at, dx0, dx1));
    }
  }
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
