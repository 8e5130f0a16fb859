// The pen's rules: where its rectangle hangs, how thick strokes and frames
// are, and how the pattern modes combine with what is already there.
#include "pixel_grid.h"

namespace {

// Draws with the pen into tiny bitmaps and compares every pixel with a picture written out in the
// test. Constructing a PixelGrid opens a port and makes it current, so the calls that follow draw
// into the newest grid until SetPort says otherwise. Pen size, mode and pattern belong to the
// port, and a new grid therefore starts with a one-pixel black copy pen. The last tests cover
// local coordinates, clipping, drawing with no port and plain rectangle arithmetic.
TEST(Pen, HangsBelowAndRightOfThePointItDrawsFrom) {
  PixelGrid grid(6, 4);
  MoveTo(1, 1);
  LineTo(4, 1);
  MoveTo(5, 3);
  LineTo(5, 3);  // a line of length zero is one pen's rectangle
  EXPECT_PICTURE(grid, {"......",
                        ".####.",
                        "......",
                        ".....#"});
  // The pen rests on the end point itself, not one past it, though that pixel has been drawn.
  Point at;
  GetPen(&at);
  EXPECT_EQ(at.h, 5);
  EXPECT_EQ(at.v, 3);
}

TEST(Pen, TwoByTwoPenMakesTwoByTwoStrokes) {
  PixelGrid grid(7, 6);
  PenSize(2, 2);
  MoveTo(0, 0);
  // Squares hang from (0,0), (1,1), (2,2) and (3,3). Row 1 takes columns 0-1 from the first and
  // 1-2 from the second, which makes three black pixels.
  Line(3, 3);
  MoveTo(6, 0);
  // The pen would cover columns 6 and 7, but the grid ends at column 6.
  LineTo(6, 0);  // the rectangle at the right edge is cut by the bitmap
  EXPECT_PICTURE(grid, {"##....#",
                        "###...#",
                        ".###...",
                        "..###..",
                        "...##..",
                        "......."});
}

TEST(Pen, FrameRectDrawsInsideTheRectangleAtPenSize) {
  PixelGrid grid(10, 8);
  Rect r;
  // Right and bottom are exclusive: the frame covers pixels 1 to 3 each way and leaves one white
  // pixel at (2,2).
  SetRect(&r, 1, 1, 4, 4);
  FrameRect(&r);
  PenSize(2, 2);
  // A 6 by 6 square with a two-pixel border leaves a 2 by 2 hole at columns 6-7, rows 4-5.
  SetRect(&r, 4, 2, 10, 8);
  FrameRect(&r);
  EXPECT_PICTURE(grid, {"..........",
                        ".###......",
                        ".#.#######",
                        ".#########",
                        "....##..##",
                        "....##..##",
                        "....######",
                        "....######"});
}

TEST(Pen, XorDrawnTwiceRestoresAndCombinesEachPixelOnce) {
  PixelGrid grid(14, 9);
  const Picture background = {"#.#.#.#.#.#.#.",
                              ".#.#.#.#.#.#.#",
                              "##############",
                              "..............",
                              "#.#.#.#.#.#.#.",
                              "##..##..##..##",
                              "..##..##..##..",
                              "##############",
                              "......#......."};
  // Leaves the pen mode alone, so the caller must set it on the port it draws into. Both runs must
  // make identical calls for the second to cancel the first.
  auto stroke = [] {
    PenSize(3, 2);
    MoveTo(1, 1);
    LineTo(10, 6);
    Rect r;
    SetRect(&r, 2, 0, 13, 8);
    FrameRect(&r);
    MoveTo(0, 8);
    Line(13, -7);
  };

  // One XOR stroke on white leaves the same pixels as a copy stroke: the
  // pen's overlapping rectangles invert each pixel once, not once per
  // rectangle. (The frame and the lines do overlap each other, being three
  // calls, so compare call by call.)
  PixelGrid copy(14, 9);
  // Applies to the port of `copy`, which became current when it was constructed.
  PenMode(patCopy);
  PenSize(3, 2);
  MoveTo(1, 1);
  LineTo(10, 6);
  PixelGrid xored(14, 9);
  PenMode(patXor);
  PenSize(3, 2);
  MoveTo(1, 1);
  LineTo(10, 6);
  EXPECT_EQ(xored.rows(), copy.rows()) << Show(xored.rows());

  // `xored` is still the current port; without this switch the strokes would miss `grid`.
  SetPort(grid.port());
  grid.paint(background);
  PenMode(patXor);
  stroke();
  // Shows that the first pass changed something; otherwise the comparison after the second would
  // pass even if nothing were drawn.
  EXPECT_NE(grid.rows(), background);
  stroke();
  EXPECT_PICTURE(grid, background);
}

TEST(Pen, XorInvertsWhatIsThere) {
  PixelGrid grid(6, 3);
  grid.paint({"######",
              "......",
              "######"});
  PenMode(patXor);
  PenSize(1, 3);
  MoveTo(1, 0);
  // The 1 by 3 pen sweeps columns 1 to 3 over all three rows, so black turns white there and white
  // turns black.
  LineTo(3, 0);
  EXPECT_PICTURE(grid, {"#...##",
                        ".###..",
                        "#...##"});
}

TEST(Pen, EraseRectFillsWithTheBackgroundWhateverThePenMode) {
  for (short mode : {patCopy, patOr, patXor, patBic, notPatCopy, notPatXor}) {
    PixelGrid grid(5, 3);
    // Row 1 mixes black and white, so the erase must give white over both.
    grid.paint({"#####",
                "#.#.#",
                "#####"});
    PenMode(mode);
    Rect r;
    SetRect(&r, 1, 0, 4, 2);
    EraseRect(&r);
    EXPECT_PICTURE(grid, {"#...#",
                          "#...#",
                          "#####"})
        << "pen mode " << mode;
  }
}

TEST(Pen, PatternModesWithTheBlackPattern) {
  struct Case {
    short mode;
    const char* want;  // over a destination of ".#"
  };
  // The port's pattern is black, so each source bit is 1. The notPat modes invert it to 0:
  // notPatCopy then writes white, and the other three leave ".#" as it was.
  constexpr Case kCases[] = {
      {patCopy, "##"},    {patOr, "##"},     {patXor, "#."},    {patBic, ".."},
      {notPatCopy, ".."}, {notPatOr, ".#"},  {notPatXor, ".#"}, {notPatBic, ".#"},
  };
  for (const Case& c : kCases) {
    PixelGrid grid(2, 1);
    grid.paint({".#"});
    PenMode(c.mode);
    Rect r;
    SetRect(&r, 0, 0, 2, 1);
    PaintRect(&r);
    EXPECT_PICTURE(grid, {c.want}) << "mode " << c.mode;
  }
}

TEST(Pen, PenNormalGivesBackAOnePixelCopyPen) {
  PixelGrid grid(5, 3);
  grid.paint({".....",
              "..#..",
              "....."});
  // Either setting would show if it survived: the size would blacken three rows, and XOR would
  // turn the black pixel at (2,1) white.
  PenSize(3, 3);
  PenMode(patXor);
  PenNormal();
  MoveTo(0, 1);
  LineTo(4, 1);
  EXPECT_PICTURE(grid, {".....",
                        "#####",
                        "....."});
}

TEST(Pen, PatternsAlignToLocalCoordinates) {
  PixelGrid grid(8, 2);
  const Pattern stripes{{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};
  PenPat(&stripes);
  Rect r;
  // Row 0 uses 0xAA, black at even columns, so the rectangle's first column, 1, is white. Were the
  // pattern anchored to the rectangle's left edge, that column would be black.
  SetRect(&r, 1, 0, 8, 2);
  PaintRect(&r);
  EXPECT_PICTURE(grid, {"..#.#.#.",
                        ".#.#.#.#"});
}

TEST(Port, LocalCoordinatesFollowTheBitmapBounds) {
  PixelGrid grid(4, 3);
  BitMap shifted = grid.bits();
  // Only the coordinates change; `shifted` still points at the grid's storage. Local (11,21) lands
  // on pixel (11 - 10, 21 - 20) = (1,1).
  SetRect(&shifted.bounds, 10, 20, 14, 23);
  SetPortBits(&shifted);
  MoveTo(11, 21);
  LineTo(13, 21);
  MoveTo(0, 0);
  LineTo(3, 2);  // outside the bitmap's local rectangle: nothing
  EXPECT_PICTURE(grid, {"....",
                        ".###",
                        "...."});
}

TEST(Port, ClipRectRestrictsDrawing) {
  PixelGrid grid(6, 3);
  Rect clip;
  SetRect(&clip, 2, 0, 4, 2);
  ClipRect(&clip);
  Rect all;
  // Much larger than the bitmap, so the black that remains, columns 2-3 of rows 0-1, is set by the
  // clip alone.
  SetRect(&all, -100, -100, 100, 100);
  PaintRect(&all);
  EXPECT_PICTURE(grid, {"..##..",
                        "..##..",
                        "......"});
}

TEST(Port, DrawingWithoutAPortChangesNothingAndDoesNotCrash) {
  SetPort(nullptr);
  Rect r;
  SetRect(&r, 0, 0, 10, 10);
  PaintRect(&r);
  EraseRect(&r);
  MoveTo(0, 0);
  LineTo(10, 10);
  DrawChar('A');
  // With no current port GetPixel answers false, meaning white.
  EXPECT_FALSE(GetPixel(0, 0));
}

TEST(Geometry, RectangleArithmetic) {
  Rect a, b, c;
  SetRect(&a, 0, 0, 10, 8);
  SetRect(&b, 5, 2, 20, 20);
  EXPECT_TRUE(SectRect(&a, &b, &c));
  EXPECT_EQ(c.left, 5);
  EXPECT_EQ(c.top, 2);
  EXPECT_EQ(c.right, 10);
  EXPECT_EQ(c.bottom, 8);
  SetRect(&b, 10, 0, 20, 8);  // touching edges share no pixel
  EXPECT_FALSE(SectRect(&a, &b, &c));
  // A failed intersection also leaves the result rectangle empty.
  EXPECT_TRUE(EmptyRect(&c));
  OffsetRect(&a, 3, -2);
  EXPECT_EQ(a.left, 3);
  EXPECT_EQ(a.top, -2);
  // Insetting by 6 on both sides takes 12 from a width of 10, which leaves an empty rectangle.
  InsetRect(&a, 6, 1);
  EXPECT_TRUE(EmptyRect(&a));
  Point p;
  SetPt(&p, 9, 7);
  SetRect(&a, 0, 0, 10, 8);
  // Left and top edges are inside, right and bottom are not: h = 9 is the last column of a
  // rectangle whose right is 10.
  EXPECT_TRUE(PtInRect(p, &a));
  SetPt(&p, 10, 7);
  EXPECT_FALSE(PtInRect(p, &a));
}

}  // namespace
