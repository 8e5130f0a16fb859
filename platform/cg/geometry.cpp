/*
 * Does the arithmetic on points, sizes, rectangles and 2×3 affine transforms, taking and returning
 * plain values with no state beyond four constants. Rectangles may have negative extents, so
 * comparison goes through the standardized form, built from the edge getters. Translate, scale and
 * rotate each build an elementary matrix and hand it to the concatenation, whose argument order
 * decides which step a point meets first.
 */
#include "cg/cg_geometry.h"

#include <algorithm>
#include <cmath>

const CGAffineTransform CGAffineTransformIdentity = {1, 0, 0, 1, 0, 0};
const CGPoint CGPointZero = {0, 0};
const CGSize CGSizeZero = {0, 0};
const CGRect CGRectZero = {0, 0, 0, 0};

CGFloat CGRectGetMinX(CGRect r) { return std::min(r.x, r.x + r.width); }
CGFloat CGRectGetMaxX(CGRect r) { return std::max(r.x, r.x + r.width); }
CGFloat CGRectGetMinY(CGRect r) { return std::min(r.y, r.y + r.height); }
CGFloat CGRectGetMaxY(CGRect r) { return std::max(r.y, r.y + r.height); }

// A negative extent moves the origin to the lower edge: {10, 0, -4, 5} becomes {6, 0, 4, 5}.
CGRect CGRectStandardize(CGRect r) {
  return {CGRectGetMinX(r), CGRectGetMinY(r), std::fabs(r.width), std::fabs(r.height)};
}

// Only a zero extent counts as empty; a negative one still spans an area.
bool CGRectIsEmpty(CGRect r) { return r.width == 0 || r.height == 0; }

bool CGRectEqualToRect(CGRect a, CGRect b) {
  CGRect sa = CGRectStandardize(a), sb = CGRectStandardize(b);
  return sa.x == sb.x && sa.y == sb.y && sa.width == sb.width && sa.height == sb.height;
}

bool CGPointEqualToPoint(CGPoint a, CGPoint b) { return a.x == b.x && a.y == b.y; }

CGAffineTransform CGAffineTransformMake(CGFloat a, CGFloat b, CGFloat c, CGFloat d,
                                        CGFloat tx, CGFloat ty) {
  return {a, b, c, d, tx, ty};
}

CGAffineTransform CGAffineTransformMakeTranslation(CGFloat tx, CGFloat ty) {
  return {1, 0, 0, 1, tx, ty};
}

CGAffineTransform CGAffineTransformMakeScale(CGFloat sx, CGFloat sy) {
  return {sx, 0, 0, sy, 0, 0};
}

// Positive angles turn +x towards +y: a quarter turn takes (1, 0) to about (0, 1).
CGAffineTransform CGAffineTransformMakeRotation(CGFloat radians) {
  double c = std::cos(static_cast<double>(radians));
  double s = std::sin(static_cast<double>(radians));
  return {static_cast<CGFloat>(c), static_cast<CGFloat>(s), static_cast<CGFloat>(-s),
          static_cast<CGFloat>(c), 0, 0};
}

// Points go through t1 first and t2 second; swapping the arguments generally changes the result.
CGAffineTransform CGAffineTransformConcat(CGAffineTransform t1, CGAffineTransform t2) {
  return {t1.a * t2.a + t1.b * t2.c,
          t1.a * t2.b + t1.b * t2.d,
          t1.c * t2.a + t1.d * t2.c,
          t1.c * t2.b + t1.d * t2.d,
          t1.tx * t2.a + t1.ty * t2.c + t2.tx,
          t1.tx * t2.b + t1.ty * t2.d + t2.ty};
}

// The new step goes in front of t, so t also acts on the offset: moving by (3, 0) under a scale of
// 2 gives tx = 6.
CGAffineTransform CGAffineTransformTranslate(CGAffineTransform t, CGFloat tx, CGFloat ty) {
  return CGAffineTransformConcat(CGAffineTransformMakeTranslation(tx, ty), t);
}

CGAffineTransform CGAffineTransformScale(CGAffineTransform t, CGFloat sx, CGFloat sy) {
  return CGAffineTransformConcat(CGAffineTransformMakeScale(sx, sy), t);
}

CGAffineTransform CGAffineTransformRotate(CGAffineTransform t, CGFloat radians) {
  return CGAffineTransformConcat(CGAffineTransformMakeRotation(radians), t);
}

CGAffineTransform CGAffineTransformInvert(CGAffineTransform t) {
  double det = static_cast<double>(t.a) * t.d - static_cast<double>(t.b) * t.c;
  // A transform that can't be inverted comes back unchanged, so the result alone does not signal
  // failure.
  if (det == 0 || !std::isfinite(det)) return t;
  double a = t.d / det, b = -t.b / det, c = -t.c / det, d = t.a / det;
  // Undoes the offset through the inverted matrix: scale 2 with tx = 6 gives a = 0.5 and tx = -3.
  double tx = -(t.tx * a + t.ty * c);
  double ty = -(t.tx * b + t.ty * d);
  return {static_cast<CGFloat>(a),  static_cast<CGFloat>(b),  static_cast<CGFloat>(c),
          static_cast<CGFloat>(d),  static_cast<CGFloat>(tx), static_cast<CGFloat>(ty)};
}

bool CGAffineTransformIsIdentity(CGAffineTransform t) {
  return CGAffineTransformEqualToTransform(t, CGAffineTransformIdentity);
}

// Compares exactly, without tolerance, so rounding can make a computed transform differ from its
// ideal value.
bool CGAffineTransformEqualToTransform(CGAffineTransform t1, CGAffineTransform t2) {
  return t1.a == t2.a && t1.b == t2.b && t1.c == t2.c && t1.d == t2.d && t1.tx == t2.tx &&
         t1.ty == t2.ty;
}

CGPoint CGPointApplyAffineTransform(CGPoint p, CGAffineTransform t) {
  return {t.a * p.x + t.c * p.y + t.tx, t.b * p.x + t.d * p.y + t.ty};
}

// A size has no position, so tx and ty are left out; a mirroring transform can make an extent
// negative.
CGSize CGSizeApplyAffineTransform(CGSize s, CGAffineTransform t) {
  return {t.a * s.width + t.c * s.height, t.b * s.width + t.d * s.height};
}
