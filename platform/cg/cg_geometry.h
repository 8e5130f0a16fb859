/// @file
/// Geometry of the 2D context: 32-bit real points, sizes, rectangles and
/// affine transforms.
///
/// A transform maps (x, y) to (a·x + c·y + tx, b·x + d·y + ty). The helpers
/// that take a matrix and a new step (CGAffineTransformScale, ...Rotate,
/// ...Translate) put the step before the given matrix: the step acts on the
/// point first, then the given matrix. That is the order the context's own
/// CGContextScaleCTM & co. use on the current transform.
#pragma once

#include <cstddef>
#include <cstdint>

#include "api/api.h"

/// A real coordinate, 32 bits.
using CGFloat = float;

/// A point.
struct CGPoint {
  CGFloat x,  ///< Horizontal coordinate.
      y;      ///< Vertical coordinate.
};

/// A size; either may be negative.
struct CGSize {
  CGFloat width,  ///< Horizontal extent.
      height;     ///< Vertical extent.
};

/// A rectangle. Flat on purpose: origin x, y and size width, height in this
/// order, as the drawing layer converts its own rectangles field by field.
struct CGRect {
  CGFloat x,   ///< Origin's horizontal coordinate.
      y,       ///< Origin's vertical coordinate.
      width,   ///< Horizontal extent; may be negative.
      height;  ///< Vertical extent; may be negative.
};

/// An affine transform: (x, y) goes to (a·x + c·y + tx, b·x + d·y + ty).
struct CGAffineTransform {
  CGFloat a,  ///< x's share of the new x.
      b,      ///< x's share of the new y.
      c,      ///< y's share of the new x.
      d,      ///< y's share of the new y.
      tx,     ///< Horizontal translation.
      ty;     ///< Vertical translation.
};

/// The transform that changes nothing: a = d = 1, the rest 0.
extern CAROMBLE_API const CGAffineTransform CGAffineTransformIdentity;
/// The point (0, 0).
extern CAROMBLE_API const CGPoint CGPointZero;
/// The size 0 × 0.
extern CAROMBLE_API const CGSize CGSizeZero;
/// The rectangle at (0, 0) of size 0 × 0.
extern CAROMBLE_API const CGRect CGRectZero;

/// The point (x, y).
inline CGPoint CGPointMake(CGFloat x, CGFloat y) { return {x, y}; }
/// The size width × height.
inline CGSize CGSizeMake(CGFloat width, CGFloat height) { return {width, height}; }
/// The rectangle at (x, y) of size width × height.
inline CGRect CGRectMake(CGFloat x, CGFloat y, CGFloat width, CGFloat height) {
  return {x, y, width, height};
}

/// The smallest x of a rectangle, whatever the sign of its width.
CAROMBLE_API CGFloat CGRectGetMinX(CGRect r);
/// The greatest x of a rectangle, whatever the sign of its width.
CAROMBLE_API CGFloat CGRectGetMaxX(CGRect r);
/// The smallest y of a rectangle, whatever the sign of its height.
CAROMBLE_API CGFloat CGRectGetMinY(CGRect r);
/// The greatest y of a rectangle, whatever the sign of its height.
CAROMBLE_API CGFloat CGRectGetMaxY(CGRect r);
/// The same rectangle with a non-negative width and height.
CAROMBLE_API CGRect CGRectStandardize(CGRect r);
/// Whether the rectangle has no area: a width or height of 0.
CAROMBLE_API bool CGRectIsEmpty(CGRect r);
/// Whether two rectangles cover the same area, once standardized.
CAROMBLE_API bool CGRectEqualToRect(CGRect a, CGRect b);
/// Whether two points are equal.
CAROMBLE_API bool CGPointEqualToPoint(CGPoint a, CGPoint b);

/// The transform of the six values.
CAROMBLE_API CGAffineTransform CGAffineTransformMake(CGFloat a, CGFloat b, CGFloat c, CGFloat d,
                                                     CGFloat tx, CGFloat ty);
/// A translation by (tx, ty).
CAROMBLE_API CGAffineTransform CGAffineTransformMakeTranslation(CGFloat tx, CGFloat ty);
/// A scale by (sx, sy).
CAROMBLE_API CGAffineTransform CGAffineTransformMakeScale(CGFloat sx, CGFloat sy);
/// A rotation by `radians`, counterclockwise with y up.
CAROMBLE_API CGAffineTransform CGAffineTransformMakeRotation(CGFloat radians);
/// `t` with a translation acting before it.
CAROMBLE_API CGAffineTransform CGAffineTransformTranslate(CGAffineTransform t, CGFloat tx,
                                                          CGFloat ty);
/// `t` with a scale acting before it.
CAROMBLE_API CGAffineTransform CGAffineTransformScale(CGAffineTransform t, CGFloat sx, CGFloat sy);
/// `t` with a rotation acting before it.
CAROMBLE_API CGAffineTransform CGAffineTransformRotate(CGAffineTransform t, CGFloat radians);
/// `t1` first, then `t2`.
CAROMBLE_API CGAffineTransform CGAffineTransformConcat(CGAffineTransform t1,
                                                       CGAffineTransform t2);
/// The inverse, or `t` unchanged when it cannot be inverted.
CAROMBLE_API CGAffineTransform CGAffineTransformInvert(CGAffineTransform t);
/// Whether `t` is exactly the identity.
CAROMBLE_API bool CGAffineTransformIsIdentity(CGAffineTransform t);
/// Whether the six values of `t1` and `t2` are equal.
CAROMBLE_API bool CGAffineTransformEqualToTransform(CGAffineTransform t1, CGAffineTransform t2);
/// `p` mapped by `t`.
CAROMBLE_API CGPoint CGPointApplyAffineTransform(CGPoint p, CGAffineTransform t);
/// `s` mapped by `t` without its translation.
CAROMBLE_API CGSize CGSizeApplyAffineTransform(CGSize s, CGAffineTransform t);
