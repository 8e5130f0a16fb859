// The pixel core under every drawing call: reading and writing bits of a
// bitmap by local coordinates, the transfer modes, and the clipping box of a
// port. Internal to the library.
#pragma once

#include "quickdraw/quickdraw.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace qd {

// A rectangle in plain ints, so that clipping arithmetic never overflows the
// 16-bit coordinates of the toolbox's Rect. Half-open: left <= h < right.
struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;

  bool empty() const { return left >= right || top >= bottom; }
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  Box intersect(const Box& o) const {
    return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
            std::min(bottom, o.bottom)};
  }
};

inline Box ToBox(const Rect& r) { return {r.left, r.top, r.right, r.bottom}; }

// A rectangle that holds every 16-bit point: the region the toolbox calls
// "wide open".
constexpr Rect kWideOpen{-32768, -32768, 32767, 32767};

// Combines a source bit with the destination bit. `mode` is a source mode
// (0–7) or a pattern mode (8–15, whose low three bits mean the same with the
// pattern as source): copy, or, xor, bic, and the same four with the source
// inverted first.
inline bool Transfer(int mode, bool src, bool dst) {
  if (mode & 4) src = !src;
  switch (mode & 3) {
    case 0: return src;
    case 1: return dst || src;
    case 2: return dst != src;
    default: return dst && !src;
  }
}

// The same on eight bits at once, `src` already inverted for modes with
// bit 2 set: the bits outside `mask` keep `dst`'s.
inline unsigned char TransferByte(int mode, unsigned src, unsigned dst, unsigned mask) {
  unsigned out;
  switch (mode & 3) {
    case 0: out = src; break;
    case 1: out = dst | src; break;
    case 2: out = dst ^ src; break;
    default: out = dst & ~src; break;
  }
  return static_cast<unsigned char>((dst & ~mask) | (out & mask));
}

// The bits of byte `at` of a row that fall in the pixels [x0, x1) of it,
// leftmost pixel in the high bit.
inline unsigned SpanMask(int at, int x0, int x1) {
  const int lo = std::max(x0 - at * 8, 0), hi = std::min(x1 - at * 8, 8);
  return (0xFFu >> lo) & (0xFFu << (8 - hi)) & 0xFF;
}

// The pattern's bit for local pixel (h, v); & 7 wraps negative coordinates
// the same way as positive ones.
inline bool PatternBit(const Pattern& p, int h, int v) {
  return (p.pat[v & 7] >> (7 - (h & 7))) & 1;
}

// The pixels `bm` actually holds: its bounds, or nothing without storage.
Box PixelBox(const BitMap& bm);

// Bit access by local coordinates; the point must lie inside PixelBox(bm).
inline bool BitAt(const BitMap& bm, int h, int v) {
  int x = h - bm.bounds.left, y = v - bm.bounds.top;
  auto byte = static_cast<unsigned char>(
      bm.baseAddr[static_cast<std::ptrdiff_t>(y) * bm.rowBytes + (x >> 3)]);
  return (byte >> (7 - (x & 7))) & 1;
}

// Tells the window whose bitmap holds `bm`'s pixels, if there is one, that
// the pixels `area` of `bm` (local coordinates, inside PixelBox(bm)) are
// being written, so that its next present shows them.
void NoteWritten(const BitMap& bm, const Box& area);

// Write access to the pixels `area` of a bitmap, which must lie inside
// PixelBox(bm). Every routine that changes a bitmap's bits does so through
// one of these, and making one is what adds `area` to the damage of the
// window that shows the bitmap: no drawing call can change a window's
// pixels without its present learning where.
class BitWriter {
 public:
  BitWriter(const BitMap& bm, const Box& area) : bm_(bm) { NoteWritten(bm, area); }
  BitWriter(const BitWriter&) = delete;
  BitWriter& operator=(const BitWriter&) = delete;

  // The bytes of local row `v`, from the bitmap's left edge.
  unsigned char* row(int v) const {
    return reinterpret_cast<unsigned char*>(bm_.baseAddr) +
           static_cast<std::ptrdiff_t>(v - bm_.bounds.top) * bm_.rowBytes;
  }
  bool at(int h, int v) const { return BitAt(bm_, h, v); }
  void set(int h, int v, bool black) const {
    const int x = h - bm_.bounds.left;
    unsigned char& byte = row(v)[x >> 3];
    const auto bit = static_cast<unsigned char>(0x80u >> (x & 7));
    byte = static_cast<unsigned char>(black ? (byte | bit) : (byte & ~bit));
  }

 private:
  const BitMap& bm_;
};

// The current port; a port without pixels when the program has set none,
// so drawing before any SetPort is harmless.
GrafPort& CurrentPort();

// Where drawing in `port` may land: its pixels, its visible rectangle and
// its clip rectangle, intersected.
Box ClipBox(const GrafPort& port);

// Fills `b` (clipped to the port) with `pat` through pattern mode `mode`.
void FillBox(GrafPort& port, const Box& b, const Pattern& pat, int mode);

// A set of pixels collected first and combined once, so that shapes whose
// parts overlap (a thick pen dragged along a line) still touch each pixel
// only once, which is what makes XOR drawing reversible.
class PixelMask {
 public:
  explicit PixelMask(const Box& area);
  void add(const Box& b);
  // Combines every collected pixel with `pat` through pattern mode `mode`.
  void paint(GrafPort& port, const Pattern& pat, int mode) const;

 private:
  Box area_;
  std::vector<unsigned char> bits_;
};

}  // namespace qd
