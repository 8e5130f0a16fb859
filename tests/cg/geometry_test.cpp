/*
 * Checks the order in which affine transforms combine, their inversion, and rectangles with
 * negative sizes, using points whose results can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "cg/cg_geometry.h"

namespace {

// The tolerance absorbs rounding from the rotations and the inverse.
void ExpectPoint(CGPoint p, CGFloat x, CGFloat y) {
  EXPECT_NEAR(p.x, x, 1e-5);
  EXPECT_NEAR(p.y, y, 1e-5);
}

// A new step given to the helpers acts on the point before the matrix it is
// given: scale-then-translate and translate-then-scale differ.
TEST(AffineTransform, NewStepActsBeforeTheGivenMatrix) {
  CGAffineTransform t = CGAffineTransformMakeTranslation(10, 20);
  // (1, 1) scales to (2, 3), then moves to (12, 23).
  ExpectPoint(CGPointApplyAffineTransform({1, 1}, CGAffineTransformScale(t, 2, 3)), 12, 23);
  CGAffineTransform s = CGAffineTransformMakeScale(2, 3);
  // (1, 1) moves to (11, 21) first, then scales to (22, 63).
  ExpectPoint(CGPointApplyAffineTransform({1, 1}, CGAffineTransformTranslate(s, 10, 20)), 22, 63);
  // Rotating a scale by a quarter turn: the point turns first, then scales.
  CGAffineTransform r = CGAffineTransformRotate(CGAffineTransformMakeScale(1, -1), M_PI / 2);
  ExpectPoint(CGPointApplyAffineTransform({1, 0}, r), 0, -1);
}

TEST(AffineTransform, ConcatAppliesTheFirstFirst) {
  CGAffineTransform t = CGAffineTransformConcat(CGAffineTransformMakeScale(2, 2),
                                                CGAffineTransformMakeTranslation(5, 0));
  // (1, 1) doubles to (2, 2), then shifts to (7, 2); the opposite order would give (12, 2).
  ExpectPoint(CGPointApplyAffineTransform({1, 1}, t), 7, 2);
}

TEST(AffineTransform, InvertUndoesAndRefusesSingular) {
  CGAffineTransform t = CGAffineTransformRotate(CGAffineTransformMakeTranslation(3, 4), 0.7f);
  t = CGAffineTransformScale(t, 2, 5);
  CGPoint p = CGPointApplyAffineTransform({1.5f, -2}, t);
  ExpectPoint(CGPointApplyAffineTransform(p, CGAffineTransformInvert(t)), 1.5f, -2);
  // A zero x scale makes the determinant zero; the matrix is expected back unchanged.
  CGAffineTransform singular = CGAffineTransformMakeScale(0, 1);
  EXPECT_TRUE(CGAffineTransformEqualToTransform(CGAffineTransformInvert(singular), singular));
}

TEST(Rect, MinMaxWhateverTheSign) {
  CGRect r = CGRectMake(10, 20, -4, 6);
  EXPECT_EQ(CGRectGetMinX(r), 6);
  EXPECT_EQ(CGRectGetMaxX(r), 10);
  EXPECT_EQ(CGRectGetMinY(r), 20);
  EXPECT_EQ(CGRectGetMaxY(r), 26);
  // Equality compares the area covered: x = 10 with width -4 spans 6 to 10.
  EXPECT_TRUE(CGRectEqualToRect(r, CGRectMake(6, 20, 4, 6)));
}

}  // namespace
