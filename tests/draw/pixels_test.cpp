// What the drawing looks like, compared with reference pictures: the
// game's cells, bumpers, boxes, digits and bottom strip, and one picture per
// feature of the layer.
#include <gtest/gtest.h>

#include "canvas.h"
#include "pintra_canvas/game_pieces.h"
#include "pintra_fixture.h"

namespace {

using drawtest::Canvas;
using drawtest::MatchesReference;

// The game's pen reset: width 1, copy mode.
void PenReset() {
  PenSize(1);
  PenMode(8);
}

void NumBox(Rect r, int n) {
  EraseRect(r);
  MoveTo(r.left + 4, r.top + 12);
  DrawString(std::to_string(n).c_str());
}

}  // namespace

// Four cells: backslash, slash, empty, and a backslash erased over a dark
// background, as a full redraw repaints them.
PIXEL_TEST(bumper_cells, 64, 16) {
  CGContextSetRGBFillColor(thePort->context, 0.2f, 0.2f, 0.2f, 1);
  CGContextFillRect(thePort->context, CGRectMake(0, 0, 64, 16));
  DrawBumperCell(0, 0, +1);
  DrawBumperCell(1, 0, -1);
  DrawBumperCell(2, 0, 0);
  DrawBumperCell(3, 0, +1);
}

// The target: a 2-wide frame on its cell and its digit at (left + 4, top + 12).
PIXEL_TEST(target_box, 32, 32) {
  PenReset();
  PenSize(2);
  Rect r;
  SetRect(r, 8, 8, 24, 24);
  FrameRect(r);
  MoveTo(12, 20);
  DrawChar('9');
}

// The bottom strip of the game window at its real place: separator line,
// credit line at (10, 336), the best-time box and the clock box that
// overlaps it by 5 points.
PIXEL_TEST(bottom_strip, 512, 342) {
  PenSize(2);
  MoveTo(0, 320);
  Line(512, 0);
  MoveTo(10, 336);
  DrawString("Caromble: click to drop a bumper in the ball's way. Hit 9 targets!");
  Rect best, clock;
  SetRect(best, 430, 324, 480, 340);
  NumBox(best, 9998);
  SetRect(clock, 475, 324, 510, 340);
  NumBox(clock, 61);
}

// One figure of the game-end zoom in exclusive-or, on the opaque surface.
PIXEL_TEST(xor_zoom_figure, 40, 40) {
  PenReset();
  PenMode(10);
  const double l = 4, t = 4, rr = 36, b = 36, a = 8, bb = 8;
  MoveTo(l, t + a);
  LineTo(l + bb, b);
  LineTo(rr, b - a);
  LineTo(rr - bb, t);
  LineTo(l, t + a);
}

// Each style bit on a line of its own.
PIXEL_TEST(text_styles, 120, 150) {
  constexpr std::uint16_t kFaces[] = {0,
                                      kStyleBold,
                                      kStyleItalic,
                                      kStyleUnderline,
                                      kStyleOutline,
                                      kStyleShadow,
                                      kStyleCondense,
                                      kStyleExtend,
                                      kStyleStrikeThrough,
                                      kStyleDoubleUnderline | kStyleOverline};
  double v = 13;
  testing::internal::CaptureStdout();
  for (std::uint16_t face : kFaces) {
    gTextFace = face;
    gFontExists = false;  // as after a binding: bold and italic are chosen at selection
    MoveTo(4, v);
    DrawString("Geneva 12");
    v += 14;
  }
  testing::internal::GetCapturedStdout();
  gTextFace = 0;
}

// Text turned about its start, counterclockwise on screen.
PIXEL_TEST(text_turned, 80, 80) {
  for (double angle : {0.0, 45.0, 90.0, 180.0}) {
    MoveTo(40, 40);
    DrawString("Text", angle);
  }
}

PIXEL_TEST(polygon_straight_and_curved, 64, 32) {
  const Point star[] = {MakePt(16, 2),  MakePt(20, 12), MakePt(30, 12), MakePt(22, 18),
                        MakePt(26, 29), MakePt(16, 22), MakePt(6, 29),  MakePt(10, 18),
                        MakePt(2, 12),  MakePt(12, 12)};
  PolyHandle straight = CreatePoly(star);
  PaintPoly(straight);
  KillPoly(straight);
  const Point round[] = {MakePt(48, 2),  MakePt(62, 2),  MakePt(62, 16), MakePt(62, 30),
                         MakePt(48, 30), MakePt(34, 30), MakePt(34, 16), MakePt(34, 2),
                         MakePt(48, 2)};
  PolyHandle curved = CreatePoly(round);
  PaintQuadraticPoly(curved);
  KillPoly(curved);
}

PIXEL_TEST(arrows, 80, 40) {
  PenSize(2);
  gArrowAtEnd = true;
  gHead = {4, 4, 0.25, 0.5, 0.5, 0, 0.25, false};
  MoveTo(4, 10);
  LineTo(76, 10);
  gArrowAtStart = true;
  gNock = {3, 3, -0.4, 0.5, 0.5, 0, 0, false};
  gHead.arrowCurved = true;
  MoveTo(76, 30);
  LineTo(4, 30);
  gArrowAtStart = gArrowAtEnd = false;
}

// Lines and frames whose cases differ only in their numbers.
struct ShapeCase {
  const char* name;
  bool frame;                 // FrameRect of (a, b, c, d) as left, top, right, bottom
  double a, b, c, d;          // otherwise a line from (a, b) to (c, d)
  double width;
};

constexpr ShapeCase kShapes[] = {
    {"frame_width1", true, 4, 4, 20, 20, 1},
    {"frame_width2", true, 4, 4, 20, 20, 2},
    {"frame_width3", true, 4, 4, 20, 20, 3},
    {"frame_half_points", true, 4.5, 4.5, 19.5, 19.5, 1},
    {"frame_inverted", true, 20, 20, 4, 4, 2},  // right < left, bottom < top
    {"line_backslash", false, 4, 4, 18, 18, 2},
    {"line_slash", false, 4, 18, 18, 4, 2},
    {"line_shallow", false, 1, 8, 23, 14, 1},
    {"line_wide", false, 2, 12, 22, 12, 5},
};

class PintraShapes : public ::testing::TestWithParam<ShapeCase> {
 protected:
  void SetUp() override { drawtest::ResetPintraState(); }
};

TEST_P(PintraShapes, MatchesReference) {
  const ShapeCase& c = GetParam();
  Canvas canvas(24, 24);
  PenSize(c.width);
  if (c.frame) {
    Rect r;
    SetRect(r, c.a, c.b, c.c, c.d);
    FrameRect(r);
  } else {
    MoveTo(c.a, c.b);
    LineTo(c.c, c.d);
  }
  EXPECT_TRUE(MatchesReference(canvas, c.name));
}

INSTANTIATE_TEST_SUITE_P(Table, PintraShapes, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });
