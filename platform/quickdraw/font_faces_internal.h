// One-bit glyphs for the port's font numbers and sizes: installed outline
// faces, found through fontconfig and rendered by FreeType in its
// monochrome mode (hinted, no antialiasing), cached per character.
// Internal to the library.
#pragma once

#include <vector>

namespace qd {

struct Glyph {
  int advance = 0;  // how far the pen moves, in whole pixels
  int left = 0;     // from the pen to the image's leftmost column
  int top = 0;      // from the baseline up to the image's top row
  int width = 0, rows = 0, pitch = 0;
  std::vector<unsigned char> bits;  // rows of `pitch` bytes, leftmost pixel in the high bit

  bool black(int x, int y) const { return (bits[y * pitch + (x >> 3)] >> (7 - (x & 7))) & 1; }
};

struct FaceMetrics {
  int ascent = 0, descent = 0, widMax = 0, leading = 0;
};

// The glyph of character byte `ch` (read as Latin-1) in font number `font`
// at `size` pixels per em; size 0 means the default, 12. A character the
// face lacks draws as the face's missing-glyph box; when no face can be
// found at all, glyphs are empty and have no width.
const Glyph& GlyphFor(int font, int size, unsigned char ch);
FaceMetrics MetricsFor(int font, int size);

}  // namespace qd
