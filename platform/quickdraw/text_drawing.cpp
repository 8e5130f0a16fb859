// Text: characters drawn as one-bit glyphs from the pen's location, which
// is the left end of the baseline, through the port's text mode.
#include "quickdraw/font_faces_internal.h"
#include "quickdraw/raster_internal.h"

#include <vector>

void TextFont(short font) { qd::CurrentPort().txFont = font; }

void TextSize(short size) { qd::CurrentPort().txSize = size; }

void TextMode(short mode) { qd::CurrentPort().txMode = mode; }

namespace {

bool FitsRect(const qd::Box& b) {
  return b.left >= -32768 && b.top >= -32768 && b.right <= 32767 && b.bottom <= 32767;
}

// The character's source image made as a bitmap of `reach` (its glyph
// copied into white), then combined with the port through the text mode by
// CopyBits, a byte at a time: the same bits as the pixel rule below.
bool DrawThroughCopies(GrafPort& port, const qd::Glyph& g, const qd::Box& ink,
                       const qd::Box& reach) {
  if (!FitsRect(reach) || !FitsRect(ink) || g.pitch > 32767) return false;
  const auto rect = [](const qd::Box& b) {
    return Rect{static_cast<short>(b.top), static_cast<short>(b.left), static_cast<short>(b.bottom),
                static_cast<short>(b.right)};
  };
  static std::vector<char> image;  // kept for its capacity
  const int row_bytes = (reach.width() + 7) / 8;
  image.assign(static_cast<std::size_t>(row_bytes) * reach.height(), 0);
  BitMap source{image.data(), static_cast<short>(row_bytes), rect(reach)};
  if (!ink.empty()) {
    BitMap glyph{const_cast<char*>(reinterpret_cast<const char*>(g.bits.data())),
                 static_cast<short>(g.pitch), rect(ink)};
    const Rect r = rect(ink);
    CopyBits(&glyph, &source, &r, &r, srcCopy, nullptr);
  }
  const Rect r = rect(reach);
  CopyBits(&source, &port.portBits, &r, &r, static_cast<short>(port.txMode & 7), nullptr);
  return true;
}

}  // namespace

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
  if (DrawThroughCopies(port, g, ink, reach)) return;
  const qd::BitWriter out(port.portBits, area);
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      const bool black = x >= ink.left && x < ink.right && y >= ink.top && y < ink.bottom &&
                         g.black(x - ink.left, y - ink.top);
      out.set(x, y, qd::Transfer(port.txMode & 7, black, out.at(x, y)));
    }
  }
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
