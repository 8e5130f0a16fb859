// Text drawn as one-bit glyphs: font 5 at size 12, the game's face.
#include "reference_png.h"

#include <random>
#include <vector>

#include "quickdraw/font_faces_internal.h"
#include "quickdraw/raster_internal.h"

namespace {

// Font and size belong to the current port, so the tests call this after making their PixelGrid;
// the text mode is left as it was.
void UseGameFont() {
  TextFont(5);
  TextSize(12);
}

TEST(Text, GameFontRendersAsTheReferencePicture) {
  PixelGrid grid(300, 16);
  UseGameFont();
  MoveTo(2, 12);
  DrawString("Caromble 0123456789 Best: -42 jgy,");
  EXPECT_MATCHES_REFERENCE(grid, "text_font5_size12.png");
}

TEST(Text, PenMovesByTheWidthsOfTheCharacters) {
  PixelGrid grid(100, 16);
  UseGameFont();
  MoveTo(10, 12);
  DrawString("9998");
  Point at;
  GetPen(&at);
  EXPECT_EQ(at.h, 10 + StringWidth("9998"));
  EXPECT_EQ(at.v, 12);
  EXPECT_EQ(StringWidth("9998"), 3 * CharWidth('9') + CharWidth('8'));
  // Without a lower bound, widths of zero would satisfy the sums above.
  EXPECT_GT(CharWidth('9'), 4);
  MoveTo(0, 12);
  DrawChar('7');
  GetPen(&at);
  EXPECT_EQ(at.h, CharWidth('7'));
}

TEST(Text, GlyphsSitOnTheBaselineWithinTheFontsAscentAndDescent) {
  PixelGrid grid(40, 24);
  UseGameFont();
  FontInfo info;
  GetFontInfo(&info);
  EXPECT_GE(info.ascent, 9);
  EXPECT_LE(info.ascent + info.descent, 16);
  MoveTo(2, 14);
  DrawString("Hg");
  // Both start outside the rows that can hold ink: if nothing is drawn, top stays 24 and bottom
  // -1, and the checks below fail.
  int top = grid.height(), bottom = -1;
  for (int v = 0; v < grid.height(); ++v) {
    for (int h = 0; h < grid.width(); ++h) {
      if (grid.black(h, v)) {
        top = std::min(top, v);
        bottom = std::max(bottom, v);
      }
    }
  }
  EXPECT_GE(top, 14 - info.ascent);
  EXPECT_LT(top, 14 - 6);        // capitals reach well above the baseline
  EXPECT_GE(bottom, 14);         // the g's tail goes below it
  // The baseline is row 14, and the rows from there up to but not including 14 + descent belong to
  // the descent.
  EXPECT_LT(bottom, 14 + info.descent);
}

TEST(Text, TextModeIsTheTextsOwnAndNotThePens) {
  PixelGrid grid(40, 16);
  UseGameFont();
  PenMode(patXor);  // left over from a zoom: text is not drawn by XOR
  MoveTo(2, 12);
  DrawString("42");
  const Picture once = grid.rows();
  // The same digits at the same place: OR leaves the picture as it was, while XOR would have
  // erased it.
  MoveTo(2, 12);
  DrawString("42");
  EXPECT_EQ(grid.rows(), once);

  // Now XOR is asked for by the text's own mode, so a third drawing cancels the digits and leaves
  // the grid white.
  TextMode(srcXor);
  MoveTo(2, 12);
  DrawString("42");
  Picture blank(16, std::string(40, '.'));
  EXPECT_PICTURE(grid, blank);
}

TEST(Text, SrcCopyClearsTheCharacterCell) {
  PixelGrid grid(20, 16);
  // The grid starts black because a space has no ink: white pixels can then come only from the
  // copy clearing the cell.
  grid.paint(Picture(16, std::string(20, '#')));
  UseGameFont();
  TextMode(srcCopy);
  MoveTo(0, 12);
  DrawChar(' ');
  FontInfo info;
  GetFontInfo(&info);
  for (int v = 12 - info.ascent; v < 12 + info.descent; ++v) {
    for (int h = 0; h < CharWidth(' '); ++h) EXPECT_FALSE(grid.black(h, v)) << h << "," << v;
  }
  // The first column right of the cell stays black, so the clearing ends at the character's width.
  EXPECT_TRUE(grid.black(CharWidth(' '), 12));
}

// Characters drawn over scattered bits, at pen positions across byte
// edges and the bitmap's edges, in every text mode: the bits of the rule
// that takes each pixel of the cell and the glyph's box, black where the
// glyph is, through the mode.
TEST(Text, EveryModeGivesThePixelRulesBits) {
  std::mt19937 random(5);
  for (int trial = 0; trial < 240; ++trial) {
    // Mode and character together repeat after 24 trials, so in 240 trials each pair that occurs
    // meets ten positions and backgrounds.
    const short mode = static_cast<short>(trial % 8);
    const unsigned char ch = "Cab09Wjy,:- "[trial % 12];
    const int h = static_cast<int>(random() % 50) - 6, v = static_cast<int>(random() % 26);
    SCOPED_TRACE(testing::Message() << "'" << ch << "' at " << h << "," << v << ", mode " << mode);
    PixelGrid grid(45, 24);
    // Whole rows are filled, with the bits right of column 44 too, so the comparison at the end
    // also notices writes into the padding.
    std::vector<char> before(static_cast<std::size_t>(grid.bits().rowBytes) * 24);
    for (char& b : before) b = static_cast<char>(random());
    std::copy(before.begin(), before.end(), grid.bits().baseAddr);
    UseGameFont();
    TextMode(mode);
    MoveTo(static_cast<short>(h), static_cast<short>(v));
    DrawChar(ch);

    std::vector<char> want = before;
    // Same bounds and row length as the grid, but over the bytes of `want`, so the rule never
    // touches what DrawChar wrote.
    BitMap map = grid.bits();
    map.baseAddr = want.data();
    const qd::Glyph& g = qd::GlyphFor(5, 12, ch);
    const qd::FaceMetrics m = qd::MetricsFor(5, 12);
    const qd::Box ink{h + g.left, v - g.top, h + g.left + g.width, v - g.top + g.rows};
    qd::Box reach{h, v - m.ascent, h + g.advance, v + m.descent};
    // A glyph may stick out of its cell, so the area grows to hold both. An empty ink box is left
    // out, since its edges would still move the minimum and maximum.
    if (!ink.empty()) {
      reach = {std::min(reach.left, ink.left), std::min(reach.top, ink.top),
               std::max(reach.right, ink.right), std::max(reach.bottom, ink.bottom)};
    }
    const qd::Box area = reach.intersect(qd::PixelBox(map));
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) {
        // The range tests come first, so the glyph is asked only for pixels inside its box; the
        // rest of the area counts as white.
        const bool black = x >= ink.left && x < ink.right && y >= ink.top && y < ink.bottom &&
                           g.black(x - ink.left, y - ink.top);
        SetRuleBit(map, x, y, qd::Transfer(mode, black, qd::BitAt(map, x, y)));
      }
    }
    ASSERT_EQ(std::vector<char>(grid.bits().baseAddr, grid.bits().baseAddr + want.size()), want);
  }
}

}  // namespace
