// Filling a box a byte at a time gives the bits of the pixel-by-pixel rule
// (each pixel through the transfer mode with its pattern bit), for every
// pattern mode, patterns that differ from row to row and column to
// column, boxes that start and end inside bytes, and bitmaps whose bounds
// start off a byte's edge or at negative coordinates.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "pixel_grid.h"
#include "quickdraw/raster_internal.h"

namespace {

struct Canvas {
  Canvas(short left, short top, int width, int height, std::uint32_t seed) {
    rowBytes = static_cast<short>((width + 7) / 8 + 2);  // rows padded past the width
    bits.resize(static_cast<std::size_t>(rowBytes) * height);
    std::mt19937 random(seed);
    for (char& b : bits) b = static_cast<char>(random());
    port.portBits = {bits.data(), rowBytes, {top, left, static_cast<short>(top + height),
                                             static_cast<short>(left + width)}};
    port.portRect = port.visRect = port.clipRect = port.portBits.bounds;
  }
  short rowBytes;
  std::vector<char> bits;
  GrafPort port;
};

TEST(Raster, FillingABoxBytewiseMatchesThePixelRule) {
  const Pattern kPatterns[] = {
      {{0, 0, 0, 0, 0, 0, 0, 0}},
      {{0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}},
      {{0x55, 0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55, 0xaa}},  // grey
      {{0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}},  // a diagonal
      {{0x3c, 0x42, 0x81, 0x18, 0x00, 0x7e, 0x11, 0xe0}},  // nothing regular
  };
  struct Bounds {
    short left, top;
  };
  const Bounds kBounds[] = {{0, 0}, {3, 5}, {-13, -2}, {8, -9}};
  std::mt19937 random(7);
  for (const Bounds& at : kBounds) {
    for (int mode = patCopy; mode <= notPatBic; ++mode) {
      for (const Pattern& pattern : kPatterns) {
        for (int trial = 0; trial < 6; ++trial) {
          SCOPED_TRACE(testing::Message() << "bounds at " << at.left << "," << at.top << ", mode "
                                          << mode << ", trial " << trial);
          Canvas ours(at.left, at.top, 45, 12, random());
          Canvas rule = ours;
          rule.port.portBits.baseAddr = rule.bits.data();
          // Boxes partly outside the bitmap too: the fill clips.
          const int l = at.left - 3 + static_cast<int>(random() % 50);
          const int t = at.top - 2 + static_cast<int>(random() % 14);
          const qd::Box box{l, t, l + 1 + static_cast<int>(random() % 30),
                            t + 1 + static_cast<int>(random() % 10)};
          qd::FillBox(ours.port, box, pattern, mode);
          const qd::Box c = box.intersect(qd::ClipBox(rule.port));
          for (int v = c.top; v < c.bottom; ++v) {
            for (int h = c.left; h < c.right; ++h) {
              const BitMap& bm = rule.port.portBits;
              SetRuleBit(bm, h, v,
                         qd::Transfer(mode, qd::PatternBit(pattern, h, v), qd::BitAt(bm, h, v)));
            }
          }
          ASSERT_EQ(ours.bits, rule.bits);
        }
      }
    }
  }
}

}  // namespace
