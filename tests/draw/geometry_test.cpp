// The geometry records and their conversions: argument orders that differ
// from field orders, and signs and precision across the 32-bit boundary.
#include <gtest/gtest.h>

#include "draw/pintra.h"

namespace {

TEST(Geometry, SetRectTakesLeftTopRightBottom) {
  Rect r;
  SetRect(r, 0, 0, 512, 342);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.bottom, 342);
  EXPECT_EQ(r.right, 512);
  SetRect(r, 1, 2, 3, 4);
  EXPECT_EQ(r.left, 1);
  EXPECT_EQ(r.top, 2);
  EXPECT_EQ(r.right, 3);
  EXPECT_EQ(r.bottom, 4);
}

TEST(Geometry, MakePtTakesHorizontalFirst) {
  const Point p = MakePt(3, 7);
  EXPECT_EQ(p.v, 7);
  EXPECT_EQ(p.h, 3);
}

struct Conversion {
  Rect rect;
  CGRect cg;
};

// Field order of Rect: top, left, bottom, right; of CGRect: x, y, w, h.
constexpr Conversion kConversions[] = {
    {{10, 20, 30, 60}, {20, 10, 40, 20}},
    {{0, 0, 342, 512}, {0, 0, 512, 342}},          // the game window
    {{0, 60, 10, 20}, {60, 0, -40, 10}},           // right < left keeps its sign
    {{30, 0, 10, 0}, {0, 30, 0, -20}},             // bottom < top
    {{-16, -32, 0, 0}, {-32, -16, 32, 16}},
    {{0.5, 12.25, 3.75, 100.125}, {12.25, 0.5, 87.875, 3.25}},
};

TEST(Geometry, RectToCGRectAndBack) {
  for (const Conversion& c : kConversions) {
    const CGRect got = RectToCGRect(c.rect);
    EXPECT_EQ(got.x, c.cg.x);
    EXPECT_EQ(got.y, c.cg.y);
    EXPECT_EQ(got.width, c.cg.width);
    EXPECT_EQ(got.height, c.cg.height);
    const Rect back = CGRectToRect(got);
    EXPECT_EQ(back.top, c.rect.top);
    EXPECT_EQ(back.left, c.rect.left);
    EXPECT_EQ(back.bottom, c.rect.bottom);
    EXPECT_EQ(back.right, c.rect.right);
    const Rect ns = NSRectToRect(got);
    EXPECT_EQ(ns.bottom, c.rect.bottom);
    EXPECT_EQ(ns.right, c.rect.right);
  }
}

TEST(Geometry, RectToCGRectSubtractsBeforeNarrowing) {
  // 2^24 + 1 has no 32-bit form; its distance to 2^24 + 2 has.
  Rect r;
  SetRect(r, 16777217.0, 0, 16777218.0, 1);
  EXPECT_EQ(RectToCGRect(r).width, 1.0f);
}

TEST(Geometry, CGRectToRectAddsAfterWidening) {
  // 2^24 + 1 is exact as a 64-bit sum of two 32-bit values.
  const Rect r = CGRectToRect(CGRectMake(16777216.0f, 0, 1, 0));
  EXPECT_EQ(r.right, 16777217.0);
}

}  // namespace
