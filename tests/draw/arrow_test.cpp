// Vectors and arrowheads: the set-back, the returned line end, the filled
// outline, and the line that meets the head.
#include <cmath>

#include <gtest/gtest.h>

#include "canvas.h"
#include "pintra_fixture.h"

namespace {

using drawtest::Canvas;
using drawtest::PintraTest;

class ArrowTest : public PintraTest {};

TEST_F(ArrowTest, VectorHelpers) {
  Point p = MakePt(3, 4);
  Normalize(p);
  EXPECT_DOUBLE_EQ(p.h, 0.6);
  EXPECT_DOUBLE_EQ(p.v, 0.8);
  const Point sum = VectorAdd(MakePt(1, 2), MakePt(10, 20));
  EXPECT_EQ(sum.h, 11);
  EXPECT_EQ(sum.v, 22);
  const Point diff = VectorSub(MakePt(1, 2), MakePt(10, 20));
  EXPECT_EQ(diff.h, -9);
  EXPECT_EQ(diff.v, -18);
  const Point scaled = ScalarMult(MakePt(1, -2), 2.5);
  EXPECT_EQ(scaled.h, 2.5);
  EXPECT_EQ(scaled.v, -5);
}

struct EndCase {
  double length, width, barb, pen;
  double want_h;  // tip at h 10, pointing right along v 0
};

constexpr EndCase kEnds[] = {
    {3, 2, 0, 1, 9},       // base at 7, two units into a wide head
    {3, 1, 0, 1, 7},       // a head no wider than the line: at the base
    {3, 2, -0.5, 1, 7},    // barbs ahead of the base: the line stops behind them
    {3, 2, 0.5, 2, 9},     // base at 10 - 0.5 * 6 = 7, then two units in
    {0, 2, -0.5, 1, 9.5},  // no length: barb times one pen width back
    {0, 2, 0.5, 1, 10},    // no length, barbs behind: at the tip
    {3, 2, 0, 0, 12},      // pen size 0: the head is the tip, the end 2 beyond
};

TEST_F(ArrowTest, DrawArrowReturnsWhereTheLineShouldEnd) {
  for (const EndCase& c : kEnds) {
    gPenSize = c.pen;
    const Point end = DrawArrow(MakePt(10, 0), MakePt(1, 0), c.length, c.width, c.barb, 0.5, 0.5,
                                0, 0, false);
    EXPECT_DOUBLE_EQ(end.h, c.want_h) << c.length << " " << c.width << " " << c.barb;
    EXPECT_DOUBLE_EQ(end.v, 0);
  }
}

TEST_F(ArrowTest, TheEndFollowsTheDirection) {
  gPenSize = 1;
  const Point end = DrawArrow(MakePt(0, 0), MakePt(0, -5), 3, 2, 0, 0.5, 0.5, 0, 0, false);
  EXPECT_NEAR(end.h, 0, 1e-12);
  EXPECT_NEAR(end.v, 1, 1e-12);  // base at v 3 below an upward tip, then 2 up
}

TEST_F(ArrowTest, AStraightHeadFillsBetweenItsBaseAndTip) {
  // Length 8 and width 8 pen widths at W = 1: a head from h 22 to 30, 4 to
  // either side at its base (barbs at the base, base side points on the axis).
  Canvas canvas(40, 20);
  gPenSize = 1;
  DrawArrow(MakePt(30, 10), MakePt(1, 0), 8, 8, 0, 0.5, 0.5, 0, 0, false);
  EXPECT_EQ(canvas.ink(23, 10), 255);
  EXPECT_EQ(canvas.ink(27, 10), 255);
  EXPECT_EQ(canvas.inked_pixels(31, 0, 40, 20), 0);
  EXPECT_EQ(canvas.inked_pixels(0, 0, 21, 20), 0);
  EXPECT_EQ(canvas.inked_pixels(0, 0, 40, 5), 0);
  EXPECT_GT(canvas.ink(22, 6), 0);  // the barb reaches 4 out
}

TEST_F(ArrowTest, ACurvedHeadCoversLessThanTheStraightOne) {
  Canvas straight(40, 20);
  gPenSize = 1;
  DrawArrow(MakePt(30, 10), MakePt(1, 0), 12, 12, 0, 0.5, 0.2, 0.2, 0.2, false);
  Canvas curved(40, 20);
  DrawArrow(MakePt(30, 10), MakePt(1, 0), 12, 12, 0, 0.5, 0.2, 0.2, 0.2, true);
  EXPECT_GT(curved.inked_pixels(0, 0, 40, 20), 10);
  EXPECT_FALSE(curved.same_as(straight));
}

TEST_F(ArrowTest, ArrowsOnALineMeetTheHeadAndLeaveThePenAtTheEnd) {
  Canvas canvas(60, 20);
  PenSize(2);
  gArrowAtEnd = true;
  gHead = {4, 4, 0, 0.5, 0.5, 0, 0, false};
  MoveTo(4, 10);
  LineTo(50, 10);
  EXPECT_EQ(gCurrentPoint.h, 50);
  EXPECT_EQ(gCurrentPoint.v, 10);
  // Head from 42 to 50, 4 to each side; the line runs into it.
  EXPECT_GT(canvas.ink(43, 7), 0);
  EXPECT_EQ(canvas.ink(30, 9), 255);
  EXPECT_EQ(canvas.ink(30, 7), 0);
  EXPECT_EQ(canvas.inked_pixels(51, 0, 60, 20), 0);
}

TEST_F(ArrowTest, ANockMovesTheStartOfTheLine) {
  Canvas canvas(60, 20);
  PenSize(2);
  gArrowAtStart = true;
  gNock = {4, 4, 0, 0.5, 0.5, 0, 0, false};
  MoveTo(10, 10);
  Line(40, 0);
  EXPECT_EQ(gCurrentPoint.h, 50);
  EXPECT_EQ(canvas.ink(17, 7), 255);  // the nock's barb side, widest at h 18
  EXPECT_EQ(canvas.inked_pixels(0, 0, 9, 20), 0);
}

TEST_F(ArrowTest, AZeroLengthLineGetsNoArrowhead) {
  Canvas canvas(20, 20);
  PenSize(2);
  gArrowAtStart = gArrowAtEnd = true;
  gHead = gNock = {4, 4, 0, 0.5, 0.5, 0, 0, false};
  MoveTo(10, 10);
  LineTo(10, 10);
  EXPECT_EQ(canvas.inked_pixels(0, 0, 20, 20), 0);
  EXPECT_EQ(gCurrentPoint.h, 10);
}

}  // namespace
