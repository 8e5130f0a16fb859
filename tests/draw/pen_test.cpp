// The pen: where moves leave it, what lines and rectangles cover, which
// blend mode each pen mode selects, and the recording branches.
#include <gtest/gtest.h>

#include "canvas.h"
#include "handles/handle.h"
#include "pintra_fixture.h"

namespace {

using drawtest::Canvas;
using drawtest::PintraTest;
using drawtest::Surface;

class PenTest : public PintraTest {};

struct PenMove {
  double h, v;        // pen before
  bool relative;      // Line(dh, dv) rather than LineTo(h, v)
  double a, b;
  double want_h, want_v;
};

constexpr PenMove kMoves[] = {
    {0, 320, true, 512, 0, 512, 320},    // the separator line
    {30, 0, true, -14, 14, 16, 14},      // a slash bumper from its top end
    {16, 16, true, 14, 14, 30, 30},      // a backslash bumper
    {7, 7, false, 7, 7, 7, 7},           // to the pen's own position
    {1.5, 2.5, false, -3.25, 4, -3.25, 4},
};

TEST_F(PenTest, LinesLeaveThePenAtTheirEnd) {
  Canvas canvas(8, 8);
  for (const PenMove& m : kMoves) {
    MoveTo(m.h, m.v);
    if (m.relative) {
      Line(m.a, m.b);
    } else {
      LineTo(m.a, m.b);
    }
    Point pen;
    GetPen(pen);
    EXPECT_EQ(pen.h, m.want_h);
    EXPECT_EQ(pen.v, m.want_v);
  }
}

TEST_F(PenTest, GetPenAfterMoveTo) {
  MoveTo(12.5, 3);
  Point pen;
  GetPen(pen);
  EXPECT_EQ(pen.h, 12.5);
  EXPECT_EQ(pen.v, 3);
}

TEST_F(PenTest, ALineToThePensOwnPositionShowsNothing) {
  Canvas canvas(16, 16);
  PenSize(4);
  MoveTo(8, 8);
  LineTo(8, 8);
  EXPECT_EQ(canvas.inked_pixels(0, 0, 16, 16), 0);
}

TEST_F(PenTest, PenSizeSetsTheStrokeWidthAndIsRemembered) {
  Canvas canvas(32, 32);
  PenSize(2);
  EXPECT_EQ(gPenSize, 2);
  MoveTo(0, 10);
  Line(32, 0);
  // Width 2 centred on v 10 covers rows 9 and 10 fully and nothing else.
  EXPECT_EQ(canvas.ink(16, 9), 255);
  EXPECT_EQ(canvas.ink(16, 10), 255);
  EXPECT_EQ(canvas.ink(16, 8), 0);
  EXPECT_EQ(canvas.ink(16, 11), 0);
}

TEST_F(PenTest, AFreshContextStrokesOnePointWideWhateverGPenSizeSays) {
  gPenSize = 5;  // left over from an earlier binding
  Canvas canvas(32, 32);
  MoveTo(0, 10.5);
  Line(32, 0);
  EXPECT_EQ(canvas.ink(16, 10), 255);
  EXPECT_EQ(canvas.ink(16, 9), 0);
  EXPECT_EQ(canvas.ink(16, 11), 0);
}

TEST_F(PenTest, FrameRectIsCentredOnTheEdges) {
  // Rect 4..20 with width 1 covers 3.5..20.5: half of columns 3, 4, 19, 20
  // on each side of an edge, full columns inside untouched.
  Canvas canvas(24, 24);
  PenSize(1);
  Rect r;
  SetRect(r, 4, 4, 20, 20);
  FrameRect(r);
  for (int x : {3, 4, 19, 20}) EXPECT_NEAR(canvas.ink(x, 12), 128, 2) << "column " << x;
  for (int x : {2, 5, 12, 18, 21}) EXPECT_EQ(canvas.ink(x, 12), 0) << "column " << x;
  for (int y : {3, 4, 19, 20}) EXPECT_NEAR(canvas.ink(12, y), 128, 2) << "row " << y;
  EXPECT_EQ(gCurrentPoint.h, 0);  // the pen did not move
}

TEST_F(PenTest, EraseRectFillsWithTheBackColourAndKeepsTheFillColour) {
  Canvas canvas(16, 16);
  CGContextSetRGBFillColor(canvas.context(), 0, 0, 0, 1);
  CGContextFillRect(canvas.context(), CGRectMake(0, 0, 16, 16));
  Rect r;
  SetRect(r, 4, 4, 12, 12);
  EraseRect(r);
  EXPECT_EQ(canvas.pixel(8, 8), 0xffffffffu);
  EXPECT_EQ(canvas.pixel(2, 8), 0xff000000u);
  // The caller's fill colour (red) is in force again.
  CGContextSetRGBFillColor(canvas.context(), 1, 0, 0, 1);
  EraseRect(r);
  CGContextFillRect(canvas.context(), CGRectMake(0, 0, 2, 2));
  EXPECT_EQ(canvas.pixel(0, 0), 0xffff0000u);
  EXPECT_EQ(canvas.pixel(8, 8), 0xffffffffu);
}

// Which blend mode a pen mode selects, read off its effect on a grey
// surface: a black line and a white erase.
//   normal:   black line, white erase
//   multiply: black line, erase leaves grey
//   screen:   line leaves grey, white erase
//   xor:      both clear the pixels (opaque over opaque leaves nothing)
enum class Blend { kNormal, kMultiply, kScreen, kXor };

struct ModeCase {
  std::int16_t mode;
  Blend want;
};

// Before each case the mode is multiply, so "left unchanged" reads as it.
constexpr ModeCase kModes[] = {
    {0, Blend::kNormal},     {8, Blend::kNormal},    {16, Blend::kNormal},
    {1, Blend::kMultiply},   {9, Blend::kMultiply},  {2, Blend::kXor},
    {10, Blend::kXor},       {66, Blend::kXor},      {3, Blend::kScreen},
    {11, Blend::kScreen},    {4, Blend::kMultiply},  {7, Blend::kMultiply},
    {12, Blend::kMultiply},  {17, Blend::kMultiply}, {32, Blend::kMultiply},
    {63, Blend::kMultiply},  {64, Blend::kNormal},   {-56, Blend::kNormal},  // -56 & 63 = 8
};

Blend ProbeBlend(std::int16_t mode) {
  Canvas canvas(8, 4, Surface::kTransparent);
  CGContextSetRGBFillColor(canvas.context(), 0.5, 0.5, 0.5, 1);
  CGContextFillRect(canvas.context(), CGRectMake(0, 0, 8, 4));
  CGContextSetRGBFillColor(canvas.context(), 0, 0, 0, 1);
  PenMode(1);
  PenMode(mode);
  PenSize(2);
  MoveTo(0, 1);
  Line(8, 0);  // rows 0 and 1
  Rect r;
  SetRect(r, 0, 2, 8, 4);
  EraseRect(r);  // rows 2 and 3
  const std::uint32_t line = canvas.pixel(4, 0), erase = canvas.pixel(4, 3);
  if (line == 0 && erase == 0) return Blend::kXor;
  if (line == 0xff000000u && erase == 0xffffffffu) return Blend::kNormal;
  if (line == 0xff000000u) return Blend::kMultiply;
  if (erase == 0xffffffffu) return Blend::kScreen;
  ADD_FAILURE() << "mode " << mode << ": line 0x" << std::hex << line << ", erase 0x" << erase;
  return Blend::kNormal;
}

TEST_F(PenTest, PenModesSelectBlendModes) {
  for (const ModeCase& c : kModes) {
    EXPECT_EQ(ProbeBlend(c.mode), c.want) << "PenMode(" << c.mode << ")";
  }
}

TEST_F(PenTest, TheModeStaysInTheContextUntilAFreshState) {
  Canvas canvas(8, 8);
  PenMode(10);
  canvas.bind();  // the same context bound again keeps its state
  Rect r;
  SetRect(r, 0, 0, 8, 8);
  EraseRect(r);  // white by exclusive-or over white: nothing left
  EXPECT_EQ(canvas.pixel(4, 4), 0x00000000u);
}

TEST_F(PenTest, RegionRecordingCollectsMovesAndFramesInsteadOfDrawing) {
  Canvas canvas(32, 32);
  const Handle<CGPath, CGPathRelease> path(CGPathCreateMutable());
  gRgnInRecording = path.get();
  gRecordingRgn = true;
  PenSize(2);
  MoveTo(2, 3);
  LineTo(20, 25);
  Rect r;
  SetRect(r, 1, 1, 30, 10);
  FrameRect(r);
  EXPECT_EQ(canvas.inked_pixels(0, 0, 32, 32), 0);
  EXPECT_EQ(gCurrentPoint.h, 20);
  EXPECT_EQ(gCurrentPoint.v, 25);
  const CGRect box = CGPathGetBoundingBox(path.get());
  EXPECT_EQ(box.x, 1);
  EXPECT_EQ(box.y, 1);
  EXPECT_EQ(box.x + box.width, 30);
  EXPECT_EQ(box.y + box.height, 25);
  // EraseRect is not recorded: it draws, in the back colour.
  gBackColorRed = gBackColorGreen = gBackColorBlue = 0;
  EraseRect(r);
  gBackColorRed = gBackColorGreen = gBackColorBlue = 1;
  EXPECT_EQ(canvas.pixel(10, 5), 0xff000000u);
  gRecordingRgn = false;
  gRgnInRecording = nullptr;
}

TEST_F(PenTest, PolygonRecordingCollectsPenMovesInsteadOfDrawing) {
  Canvas canvas(32, 32);
  const Point first[] = {MakePt(0, 0)};
  PolyHandle poly = CreatePoly(first);
  gPolygonInProgress = poly;
  gRecordingPolygon = true;
  MoveTo(4, 5);
  LineTo(20, 5);
  Line(0, 10);
  gRecordingPolygon = false;
  EXPECT_EQ(canvas.inked_pixels(0, 0, 32, 32), 0);
  ASSERT_EQ((*poly)->polySize, 4);
  const Point* p = (*poly)->polyPoints.data();
  EXPECT_EQ(p[1].h, 4);
  EXPECT_EQ(p[1].v, 5);
  EXPECT_EQ(p[2].h, 20);
  EXPECT_EQ(p[3].h, 20);
  EXPECT_EQ(p[3].v, 15);
  EXPECT_EQ(gCurrentPoint.h, 20);
  EXPECT_EQ(gCurrentPoint.v, 15);
  gPolygonInProgress = nullptr;
  KillPoly(poly);
}

TEST_F(PenTest, TheShadowFallsRightAndBelow) {
  Canvas canvas(32, 32);
  CGContextSaveGState(canvas.context());
  PintraSetShadow(6, 10, 0, 0, 0, 0, 1);
  PenSize(2);
  MoveTo(4, 4);
  LineTo(14, 4);  // rows 3 and 4, h 4 to 14
  CGContextRestoreGState(canvas.context());
  EXPECT_EQ(canvas.ink(12, 13), 255);  // rows 13 and 14, h 10 to 20
  EXPECT_EQ(canvas.ink(18, 14), 255);
  EXPECT_EQ(canvas.ink(8, 13), 0);
  EXPECT_EQ(canvas.ink(12, 8), 0);
  // Restoring the state took the shadow away.
  MoveTo(4, 24);
  LineTo(14, 24);
  EXPECT_EQ(canvas.inked_pixels(0, 26, 32, 32), 0);
}

// Exclusive-or is the Porter-Duff operator: where opaque meets opaque
// nothing is left. On a transparent surface a second drawing therefore
// takes the first away. On the window's surface, opaque white, the first
// drawing clears the covered pixels and the second paints them black.
TEST_F(PenTest, XorDrawnTwiceOnATransparentSurfaceLeavesItAsItWas) {
  Canvas canvas(32, 32, Surface::kTransparent);
  PenMode(10);
  PenSize(2);
  for (int pass = 0; pass < 2; ++pass) {
    MoveTo(2, 16);
    LineTo(29, 16);
  }
  EXPECT_EQ(canvas.inked_pixels(0, 0, 32, 32), 0);
  for (int x = 0; x < 32; ++x) EXPECT_EQ(canvas.pixel(x, 15), 0u) << x;
}

TEST_F(PenTest, XorTwiceOnTheWindowSurfaceLeavesBlackNotWhite) {
  Canvas canvas(32, 32);
  PenMode(10);
  PenSize(2);
  const std::uint32_t want[2] = {0x00000000u, 0xff000000u};
  for (int pass = 0; pass < 2; ++pass) {
    MoveTo(2, 16);
    LineTo(29, 16);
    EXPECT_EQ(canvas.pixel(16, 15), want[pass]) << "pass " << pass;
    EXPECT_EQ(canvas.pixel(16, 13), 0xffffffffu) << "pass " << pass;
  }
}

}  // namespace
