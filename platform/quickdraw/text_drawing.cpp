// Text: characters drawn as one-bit glyphs from the pen's location, which
// is the left end of the baseline, through the port's text mode.
#include "quickdraw/font_faces_internal.h"
#include "quickdraw/raster_internal.h"

#include <algorithm>

void TextFont(short font) { qd::CurrentPort().txFont = font; }

void TextSize(short size) { qd::CurrentPort().txSize = size; }

void TextMode(short mode) { qd::CurrentPort().txMode = mode; }

void DrawChar(short ch) {
  GrafPort& port = qd::CurrentPort();
  const qd::Glyph& g = qd::GlyphFor(port.txFont, port.txSize, static_cast<unsigned char>(ch));
  const int h = port.pnLoc.h, v = port.pnLoc.v;
  port.pnLoc.h = static_cast<short>(h + g.advance);

  // The character's source image is its cell (its width, from the ascent to
  // the descent) together with its glyph's own box, white except where the
  // glyph is black; the text mode combines all of it, so srcCopy clears the
  // cell and srcOr only adds the glyph.
  const qd::FaceMetrics m = qd::MetricsFor(port.txFont, port.txSize);
  const qd::Box cell{h, v - m.ascent, h + g.advance, v + m.descent};
  const qd::Box ink{h + g.left, v - g.top, h + g.left + g.width, v - g.top + g.rows};
  qd::Box reach = cell;
  if (!ink.empty()) {
    reach = {std::min(cell.left, ink.left), std::min(cell.top, ink.top),
             std::max(cell.right, ink.right), std::max(cell.bottom, ink.bottom)};
  }
  const qd::Box area = reach.intersect(qd::ClipBox(port));
  if (area.empty()) return;
  // The glyph as a bitmap of its own, local 0,0 at its top-left pixel: the
  // rest of the reach lies outside it and so reads as white.
  char* image =
      ink.empty() ? nullptr : reinterpret_cast<char*>(const_cast<unsigned char*>(g.bits.data()));
  const BitMap glyph{image, static_cast<short>(g.pitch),
                     {0, 0, static_cast<short>(g.rows), static_cast<short>(g.width)}};
  qd::CombineBits(glyph, area.left - ink.left, area.top - ink.top, port.portBits, area,
                  port.txMode & 7);
}

void DrawText(const void* textBuf, short firstByte, short byteCount) {
  if (!textBuf || firstByte < 0 || byteCount <= 0) return;
  const auto* text = static_cast<const unsigned char*>(textBuf) + firstByte;
  for (short i = 0; i < byteCount; ++i) DrawChar(text[i]);
}

void DrawString(ConstStr255Param s) {
  DrawText(s.chars(), 0, static_cast<short>(s.length()));
}

short CharWidth(short ch) {
  const GrafPort& port = qd::CurrentPort();
  return static_cast<short>(
      qd::GlyphFor(port.txFont, port.txSize, static_cast<unsigned char>(ch)).advance);
}

short StringWidth(ConstStr255Param s) {
  int width = 0;
  for (std::size_t i = 0; i < s.length(); ++i) width += CharWidth(s.chars()[i]);
  return static_cast<short>(width);
}

void GetFontInfo(FontInfo* info) {
  if (!info) return;
  const GrafPort& port = qd::CurrentPort();
  const qd::FaceMetrics m = qd::MetricsFor(port.txFont, port.txSize);
  info->ascent = static_cast<short>(m.ascent);
  info->descent = static_cast<short>(m.descent);
  info->widMax = static_cast<short>(m.widMax);
  info->leading = static_cast<short>(m.leading);
}
