// The pixel core, and GetPixel, the one public call that reads a pixel back.
#include "quickdraw/raster_internal.h"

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

void FillBox(GrafPort& port, const Box& b, const Pattern& pat, int mode) {
  Box c = b.intersect(ClipBox(port));
  if (c.empty()) return;
  const BitMap& bm = port.portBits;
  for (int v = c.top; v < c.bottom; ++v) {
    for (int h = c.left; h < c.right; ++h) {
      SetBitAt(bm, h, v, Transfer(mode, PatternBit(pat, h, v), BitAt(bm, h, v)));
    }
  }
}

PixelMask::PixelMask(const Box& area) : area_(area) {
  if (area_.empty()) area_ = {};
  bits_.assign(static_cast<size_t>(area_.width()) * area_.height(), 0);
}

void PixelMask::Add(const Box& b) {
  Box c = b.intersect(area_);
  if (c.empty()) return;
  for (int v = c.top; v < c.bottom; ++v) {
    unsigned char* row = &bits_[static_cast<size_t>(v - area_.top) * area_.width()];
    std::fill(row + (c.left - area_.left), row + (c.right - area_.left), 1);
  }
}

void PixelMask::Paint(GrafPort& port, const Pattern& pat, int mode) const {
  Box c = area_.intersect(ClipBox(port));
  if (c.empty()) return;
  const BitMap& bm = port.portBits;
  for (int v = c.top; v < c.bottom; ++v) {
    const unsigned char* row = &bits_[static_cast<size_t>(v - area_.top) * area_.width()];
    for (int h = c.left; h < c.right; ++h) {
      if (row[h - area_.left]) {
        SetBitAt(bm, h, v, Transfer(mode, PatternBit(pat, h, v), BitAt(bm, h, v)));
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
