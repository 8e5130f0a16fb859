// The pixel core under every drawing call: reading and writing bits of a
// bitmap by local coordinates, the transfer modes, and the clipping box of a
// port. Internal to the library.
#pragma once

#include "quickdraw/quickdraw.h"

#include <algorithm>
#include <cstddef>
#include <type_traits>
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

// The operation of a mode's low two bits (copy, or, xor, bic) on eight
// bits, the operation a compile-time constant.
template <int kOperation>
inline unsigned Operate(unsigned src, unsigned dst) {
  if constexpr (kOperation == 0) return src;
  if constexpr (kOperation == 1) return dst | src;
  if constexpr (kOperation == 2) return dst ^ src;
  return dst & ~src;
}

// Calls `f` with the operation of `mode` as a std::integral_constant, so
// that a loop over bytes is made once for each operation and chooses
// nothing inside.
template <typename F>
inline void WithOperation(int mode, F f) {
  switch (mode & 3) {
    case 0: f(std::integral_constant<int, 0>{}); break;
    case 1: f(std::integral_constant<int, 1>{}); break;
    case 2: f(std::integral_constant<int, 2>{}); break;
    default: f(std::integral_constant<int, 3>{}); break;
  }
}

// Bytes `first` to `last` of a row, each combined with `source(at)`
// through the operation; the bits outside `first_mask` of the first byte
// and outside `last_mask` of the last keep their values.
template <int kOperation, typename Source>
inline void CombineRow(unsigned char* row, int first, int last, unsigned first_mask,
                       unsigned last_mask, const Source& source) {
  const auto keep = [&](int at, unsigned mask) {
    const unsigned dst = row[at];
    row[at] = static_cast<unsigned char>((dst & ~mask) |
                                         (Operate<kOperation>(source(at), dst) & mask));
  };
  if (first == last) {
    keep(first, first_mask & last_mask);
    return;
  }
  keep(first, first_mask);
  for (int at = first + 1; at < last; ++at) {
    row[at] = static_cast<unsigned char>(Operate<kOperation>(source(at), row[at]));
  }
  keep(last, last_mask);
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

// Combines the pixels `area` of `to` (inside PixelBox(to)) with as many
// pixels of `from`, the one under area's top-left corner being `from`'s
// local point (from_h, from_v), through source mode `mode`, a byte at a
// time. Rows outside `from`'s pixels and bytes outside its rows read as
// white; bits of a row's last bytes past its bounds are read as they are,
// so a source whose bounds end inside a byte pads it with white.
void CombineBits(const BitMap& from, int from_h, int from_v, const BitMap& to, const Box& area,
                 int mode);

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
