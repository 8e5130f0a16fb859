// The pixel core, and GetPixel, the one public call that reads a pixel back.
#include "quickdraw/raster_internal.h"

#include <algorithm>
#include <cstddef>

namespace qd {

Box PixelBox(const BitMap& bm) {
  if (bm.baseAddr == nullptr || bm.rowBytes <= 0) return {};
  Box b = ToBox(bm.bounds);
  // Never reach past the end of a row, whatever the bounds claim.
  b.right = std::min(b.right, b.left + bm.rowBytes * 8);
  return b;
}

Box ClipBox(const GrafPort& port) {
  return PixelBox(port.portBits).intersect(ToBox(port.visRect)).intersect(ToBox(port.clipRect));
}

// A byte at a time: the pattern's row, turned to line up with the bitmap's
// bytes, goes through the transfer mode onto every byte the box covers,
// and a mask keeps the bits outside the box at its two ends. The same bits
// as the pixel-by-pixel rule (PatternBit, Transfer), eight at once.
void FillBox(GrafPort& port, const Box& b, const Pattern& pat, int mode) {
  Box c = b.intersect(ClipBox(port));
  if (c.empty()) return;
  const BitMap& bm = port.portBits;
  const BitWriter out(bm, c);
  const int x0 = c.left - bm.bounds.left, x1 = c.right - bm.bounds.left;
  const int first = x0 >> 3, last = (x1 - 1) >> 3;
  const unsigned first_mask = SpanMask(first, x0, x1), last_mask = SpanMask(last, x0, x1);
  // Bitmap bit k of a byte is local pixel h with h & 7 == (k + shift) & 7.
  const int shift = bm.bounds.left & 7;
  WithOperation(mode, [&](auto operation) {
    for (int v = c.top; v < c.bottom; ++v) {
      unsigned pattern = static_cast<unsigned char>(pat.pat[v & 7]);
      if (shift) pattern = ((pattern << shift) | (pattern >> (8 - shift))) & 0xFF;
      if (mode & 4) pattern = ~pattern & 0xFF;
      CombineRow<decltype(operation)::value>(out.row(v), first, last, first_mask, last_mask,
                                             [pattern](int) { return pattern; });
    }
  });
}

void CombineBits(const BitMap& from, int from_h, int from_v, const BitMap& to, const Box& area,
                 int mode) {
  if (area.empty()) return;
  const BitWriter out(to, area);
  const Box have = PixelBox(from);
  const int x0 = area.left - to.bounds.left, x1 = area.right - to.bounds.left;
  const int first = x0 >> 3, last = (x1 - 1) >> 3;
  const unsigned first_mask = SpanMask(first, x0, x1), last_mask = SpanMask(last, x0, x1);
  // Destination bit x of a row reads source bit x + offset of its row:
  // the byte `skip` bytes on, shifted left by `shift` bits.
  const int offset = (from_h - from.bounds.left) - x0;
  const int skip = offset >> 3, shift = offset & 7;
  const unsigned invert = mode & 4 ? 0xFF : 0;
  const auto row_bytes = static_cast<unsigned>(from.rowBytes);
  WithOperation(mode, [&](auto operation) {
    for (int v = area.top; v < area.bottom; ++v) {
      const int sv = from_v + (v - area.top);
      const unsigned char* src =
          sv >= have.top && sv < have.bottom
              ? reinterpret_cast<const unsigned char*>(from.baseAddr) +
                    static_cast<std::ptrdiff_t>(sv - from.bounds.top) * from.rowBytes
              : nullptr;
      const auto source = [&](int at) -> unsigned {
        if (!src) return invert;
        const int i = at + skip;
        const unsigned hi = static_cast<unsigned>(i) < row_bytes ? src[i] : 0u;
        const unsigned lo = static_cast<unsigned>(i + 1) < row_bytes ? src[i + 1] : 0u;
        return ((((hi << 8) | lo) >> (8 - shift)) & 0xFF) ^ invert;
      };
      CombineRow<decltype(operation)::value>(out.row(v), first, last, first_mask, last_mask,
                                             source);
    }
  });
}

PixelMask::PixelMask(const Box& area) : area_(area) {
  if (area_.empty()) area_ = {};
  bits_.assign(static_cast<size_t>(area_.width()) * area_.height(), 0);
}

void PixelMask::add(const Box& b) {
  Box c = b.intersect(area_);
  if (c.empty()) return;
  for (int v = c.top; v < c.bottom; ++v) {
    unsigned char* row = &bits_[static_cast<size_t>(v - area_.top) * area_.width()];
    std::fill(row + (c.left - area_.left), row + (c.right - area_.left), 1);
  }
}

void PixelMask::paint(GrafPort& port, const Pattern& pat, int mode) const {
  Box c = area_.intersect(ClipBox(port));
  if (c.empty()) return;
  const BitWriter out(port.portBits, c);
  for (int v = c.top; v < c.bottom; ++v) {
    const unsigned char* row = &bits_[static_cast<size_t>(v - area_.top) * area_.width()];
    for (int h = c.left; h < c.right; ++h) {
      if (row[h - area_.left]) {
        out.set(h, v, Transfer(mode, PatternBit(pat, h, v), out.at(h, v)));
      }
    }
  }
}

}  // namespace qd

bool GetPixel(short h, short v) {
  const BitMap& bm = qd::CurrentPort().portBits;
  const qd::Box have = qd::PixelBox(bm);
  if (h < have.left || h >= have.right || v < have.top || v >= have.bottom) return false;
  return qd::BitAt(bm, h, v);
}
