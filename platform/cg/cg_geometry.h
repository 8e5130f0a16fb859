// Geometry of the 2D context: 32-bit real points, sizes, rectangles and
// affine transforms.
//
// A transform maps (x, y) to (a·x + c·y + tx, b·x + d·y + ty). The helpers
// that take a matrix and a new step (CGAffineTransformScale, ...Rotate,
// ...Translate) put the step before the given matrix: the step acts on the
// point first, then the given matrix. That is the order the context's own
// CGContextScaleCTM & co. use on the current transform.
#pragma once

#include <cstddef>
#include <cstdint>

using CGFloat = float;

struct CGPoint {
  CGFloat x, y;
};

struct CGSize {
  CGFloat width, height;
};

// Flat on purpose: origin x, y and size width, height in this order, as the
// drawing layer converts its own rectangles field by field.
struct CGRect {
  CGFloat x, y, width, height;
};

struct CGAffineTransform {
  CGFloat a, b, c, d, tx, ty;
};

extern const CGAffineTransform CGAffineTransformIdentity;
extern const CGPoint CGPointZero;
extern const CGSize CGSizeZero;
extern const CGRect CGRectZero;

inline CGPoint CGPointMake(CGFloat x, CGFloat y) { return {x, y}; }
inline CGSize CGSizeMake(CGFloat width, CGFloat height) { return {width, height}; }
inline CGRect CGRectMake(CGFloat x, CGFloat y, CGFloat width, CGFloat height) {
  return {x, y, width, height};
}

// The smallest and greatest x and y of a rectangle, whatever the sign of its
// width and height.
CGFloat CGRectGetMinX(CGRect r);
CGFloat CGRectGetMaxX(CGRect r);
CGFloat CGRectGetMinY(CGRect r);
CGFloat CGRectGetMaxY(CGRect r);
// The same rectangle with a non-negative width and height.
CGRect CGRectStandardize(CGRect r);
bool CGRectIsEmpty(CGRect r);
bool CGRectEqualToRect(CGRect a, CGRect b);
bool CGPointEqualToPoint(CGPoint a, CGPoint b);

CGAffineTransform CGAffineTransformMake(CGFloat a, CGFloat b, CGFloat c, CGFloat d,
                                        CGFloat tx, CGFloat ty);
CGAffineTransform CGAffineTransformMakeTranslation(CGFloat tx, CGFloat ty);
CGAffineTransform CGAffineTransformMakeScale(CGFloat sx, CGFloat sy);
CGAffineTransform CGAffineTransformMakeRotation(CGFloat radians);
// `t` with a translation, scale or rotation acting before it.
CGAffineTransform CGAffineTransformTranslate(CGAffineTransform t, CGFloat tx, CGFloat ty);
CGAffineTransform CGAffineTransformScale(CGAffineTransform t, CGFloat sx, CGFloat sy);
CGAffineTransform CGAffineTransformRotate(CGAffineTransform t, CGFloat radians);
// `t1` first, then `t2`.
CGAffineTransform CGAffineTransformConcat(CGAffineTransform t1, CGAffineTransform t2);
// The inverse, or `t` unchanged when it cannot be inverted.
CGAffineTransform CGAffineTransformInvert(CGAffineTransform t);
bool CGAffineTransformIsIdentity(CGAffineTransform t);
bool CGAffineTransformEqualToTransform(CGAffineTransform t1, CGAffineTransform t2);
CGPoint CGPointApplyAffineTransform(CGPoint p, CGAffineTransform t);
CGSize CGSizeApplyAffineTransform(CGSize s, CGAffineTransform t);
