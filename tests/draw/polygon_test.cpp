// Polygons: the bounding box, growth by sixteen, and which points the
// straight and curved paths use.
#include <gtest/gtest.h>

#include "canvas.h"
#include "pintra_fixture.h"

namespace {

using drawtest::Canvas;
using drawtest::PintraTest;

class PolygonTest : public PintraTest {};

TEST_F(PolygonTest, CreatePolyCopiesThePointsAndBoundsThem) {
  const Point points[] = {MakePt(0, 0), MakePt(10, 5), MakePt(-3, 8)};
  PolyHandle poly = CreatePoly(points);
  EXPECT_EQ((*poly)->polySize, 3);
  EXPECT_EQ((*poly)->polyBBox.top, 0);
  EXPECT_EQ((*poly)->polyBBox.left, -3);
  EXPECT_EQ((*poly)->polyBBox.bottom, 8);
  EXPECT_EQ((*poly)->polyBBox.right, 10);
  EXPECT_EQ((*poly)->polyPoints[1].h, 10);
  EXPECT_EQ((*poly)->polyPoints[1].v, 5);
  KillPoly(poly);
}

TEST_F(PolygonTest, PolyAddPointGrowsBySixteenAndLeavesTheBox) {
  const Point points[] = {MakePt(0, 0), MakePt(10, 5), MakePt(-3, 8)};
  PolyHandle poly = CreatePoly(points);
  ASSERT_EQ((*poly)->polyPoints.size(), 3u);
  gPolygonInProgress = poly;
  PolyAddPoint(50, 60);
  EXPECT_EQ((*poly)->polySize, 4);
  EXPECT_EQ((*poly)->polyPoints.size(), 19u);
  EXPECT_EQ((*poly)->polyPoints[3].h, 50);
  EXPECT_EQ((*poly)->polyPoints[3].v, 60);
  EXPECT_EQ((*poly)->polyBBox.right, 10);
  for (int i = 0; i < 15; ++i) PolyAddPoint(i, i);
  EXPECT_EQ((*poly)->polyPoints.size(), 19u);
  PolyAddPoint(1, 1);
  EXPECT_EQ((*poly)->polyPoints.size(), 35u);
  EXPECT_EQ((*poly)->polySize, 20);
  gPolygonInProgress = nullptr;
  KillPoly(poly);
}

TEST_F(PolygonTest, PolyAddPointStopsAtTheLargestCount) {
  const Point first[] = {MakePt(0, 0)};
  PolyHandle poly = CreatePoly(first);
  gPolygonInProgress = poly;
  for (int i = 0; i < 40000; ++i) PolyAddPoint(i, 0);
  EXPECT_EQ((*poly)->polySize, 32767);
  gPolygonInProgress = nullptr;
  KillPoly(poly);
  PolyAddPoint(1, 1);  // no polygon in progress: nothing to add to
}

void Paint(std::initializer_list<Point> points, bool curved) {
  PolyHandle poly = CreatePoly(std::span<const Point>(points.begin(), points.size()));
  if (curved) {
    PaintQuadraticPoly(poly);
  } else {
    PaintPoly(poly);
  }
  KillPoly(poly);
}

TEST_F(PolygonTest, PaintPolyFillsTheClosedOutline) {
  Canvas canvas(32, 32);
  Paint({MakePt(4, 4), MakePt(28, 4), MakePt(28, 28), MakePt(4, 28)}, false);
  EXPECT_EQ(canvas.ink(16, 16), 255);
  EXPECT_EQ(canvas.ink(2, 16), 0);
  EXPECT_EQ(canvas.inked_pixels(0, 0, 32, 32), 24 * 24);
}

TEST_F(PolygonTest, OnePointBuildsNoPathAndTheFillFindsNone) {
  Canvas canvas(32, 32);
  Paint({MakePt(4, 4)}, false);
  EXPECT_EQ(canvas.inked_pixels(0, 0, 32, 32), 0);
  // The fill acts on whatever path the context has: PolyPath of one point
  // does not begin a new one.
  CGContextRef c = canvas.context();
  CGContextBeginPath(c);
  CGContextAddRect(c, CGRectMake(0, 0, 8, 8));
  Paint({MakePt(20, 20)}, false);
  EXPECT_EQ(canvas.inked_pixels(0, 0, 32, 32), 64);
}

TEST_F(PolygonTest, QuadraticPathsUseControlAndEndPairs) {
  // Four points make one curve: the fourth is ignored.
  Canvas three(40, 40);
  Paint({MakePt(2, 30), MakePt(20, -10), MakePt(38, 30)}, true);
  Canvas four(40, 40);
  Paint({MakePt(2, 30), MakePt(20, -10), MakePt(38, 30), MakePt(2, 2)}, true);
  EXPECT_GT(four.inked_pixels(0, 0, 40, 40), 100);
  EXPECT_TRUE(four.same_as(three));
  // The curve stays below its control point: nothing near the top edge.
  EXPECT_EQ(four.inked_pixels(0, 0, 40, 8), 0);
  // One point: only the move, nothing to fill.
  Canvas one(40, 40);
  Paint({MakePt(20, 20)}, true);
  EXPECT_EQ(one.inked_pixels(0, 0, 40, 40), 0);
}

TEST_F(PolygonTest, NinePointsMakeFourCurves) {
  // A closed round shape through the four ends, bulging out at the controls.
  Canvas curved(40, 40);
  Paint({MakePt(20, 4), MakePt(36, 4), MakePt(36, 20), MakePt(36, 36), MakePt(20, 36),
         MakePt(4, 36), MakePt(4, 20), MakePt(4, 4), MakePt(20, 4)},
        true);
  // Filled at the centre and out towards each control point, the corners
  // themselves left out.
  EXPECT_EQ(curved.ink(20, 20), 255);
  EXPECT_EQ(curved.ink(31, 31), 255);
  EXPECT_EQ(curved.ink(8, 8), 255);
  EXPECT_EQ(curved.ink(35, 35), 0);
  EXPECT_EQ(curved.ink(4, 4), 0);
}

}  // namespace
