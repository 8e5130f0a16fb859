// Cairo's interpolation towards an opaque colour, channel by channel, with
// its rounding (x·a + 127, folded) and its saturating sum: two pixels at a
// time in 16-bit lanes of the compiler's vectors, the rest one by one in
// 16-bit lanes of a 64-bit word.
#include "cg/coverage_over_internal.h"

#include <cstring>

namespace {

using Lanes8 = std::uint16_t __attribute__((vector_size(16)));  // two pixels
using Bytes8 = std::uint8_t __attribute__((vector_size(8)));

constexpr std::uint64_t kLanes = 0x00ff00ff00ff00ff;
constexpr std::uint64_t kHalf = 0x007f007f007f007f;
constexpr std::uint64_t kCarry = 0x0100010001000100;

// One pixel's channels, b g r a, in the 16-bit lanes of a word, and back.
std::uint64_t Expand(std::uint32_t p) {
  std::uint64_t x = 0;
  for (int c = 0; c < 4; ++c) x |= static_cast<std::uint64_t>((p >> (8 * c)) & 0xff) << (16 * c);
  return x;
}

std::uint32_t Pack(std::uint64_t x) {
  std::uint32_t p = 0;
  for (int c = 0; c < 4; ++c) p |= static_cast<std::uint32_t>((x >> (16 * c)) & 0xff) << (8 * c);
  return p;
}

// Each lane times a/255, rounded as Cairo rounds.
std::uint64_t MulLanes(std::uint64_t x, std::uint64_t a) {
  const std::uint64_t t = x * a + kHalf;
  return ((t + ((t >> 8) & kLanes)) >> 8) & kLanes;
}

// Each lane added, saturating at 255.
std::uint64_t AddLanes(std::uint64_t x, std::uint64_t y) {
  std::uint64_t t = x + y;
  t |= kCarry - ((t >> 8) & kLanes);
  return t & kLanes;
}

// d × keep/255 + lit in each lane, rounded and saturating as MulLanes and
// AddLanes, for two pixels at once.
Lanes8 OverLanes(Lanes8 d, Lanes8 keep, Lanes8 lit) {
  Lanes8 t = d * keep + 0x7f;
  t = (t + (t >> 8)) >> 8;
  const Lanes8 r = t + lit;
  const Lanes8 over = r > 255;  // all ones where saturated
  return (r & ~over) | (over & 255);
}

}  // namespace

cg::CoverageMask::CoverageMask(const std::uint8_t* alpha, int stride, int width, int height) {
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = alpha + static_cast<std::ptrdiff_t>(y) * stride;
    int first = 0;
    while (first < width && !row[first]) ++first;
    int end = width;
    while (end > first && !row[end - 1]) --end;
    if (end == first) continue;
    spans_.push_back({static_cast<std::int16_t>(y), static_cast<std::int16_t>(first),
                      static_cast<std::int16_t>(end - first),
                      static_cast<std::int32_t>(alpha_.size())});
    alpha_.insert(alpha_.end(), row + first, row + end);
  }
}

void cg::CoverageMask::composite_opaque(std::uint32_t* origin, int stride, std::uint32_t source) {
  if (!lit_ready_ || lit_source_ != source) {
    lit_.resize(alpha_.size() * 4);
    keep_.resize(alpha_.size() * 4);
    const std::uint64_t s = Expand(source);
    for (std::size_t i = 0; i < alpha_.size(); ++i) {
      const std::uint64_t lit = MulLanes(s, alpha_[i]);
      for (int c = 0; c < 4; ++c) {
        lit_[4 * i + c] = static_cast<std::uint16_t>((lit >> (16 * c)) & 0xff);
        keep_[4 * i + c] = static_cast<std::uint16_t>(255 - alpha_[i]);
      }
    }
    lit_source_ = source;
    lit_ready_ = true;
  }
  for (const Span& span : spans_) {
    std::uint32_t* d = origin + static_cast<std::ptrdiff_t>(span.y) * stride + span.x;
    const std::uint16_t* lit = lit_.data() + 4 * static_cast<std::size_t>(span.first);
    const std::uint16_t* keep = keep_.data() + 4 * static_cast<std::size_t>(span.first);
    int i = 0;
    for (; i + 2 <= span.count; i += 2) {
      Bytes8 pixels;
      Lanes8 l, k;
      std::memcpy(&pixels, d + i, sizeof pixels);
      std::memcpy(&l, lit + 4 * i, sizeof l);
      std::memcpy(&k, keep + 4 * i, sizeof k);
      const Bytes8 out = __builtin_convertvector(
          OverLanes(__builtin_convertvector(pixels, Lanes8), k, l), Bytes8);
      std::memcpy(d + i, &out, sizeof out);
    }
    if (i < span.count) {
      std::uint64_t l = 0;
      for (int c = 0; c < 4; ++c) l |= static_cast<std::uint64_t>(lit[4 * i + c]) << (16 * c);
      d[i] = Pack(AddLanes(MulLanes(Expand(d[i]), keep[4 * i]), l));
    }
  }
}
