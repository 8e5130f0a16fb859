/// @file
/// Recorded paths: subpaths of lines, quadratic and cubic curves, built
/// independently of any context and added to one later.
///
/// Each building call takes an optional transform (null or a pointer to
/// CGAffineTransformIdentity for none) that is applied to the points before
/// they are stored.
#pragma once

#include "api/api.h"
#include "cg/cg_geometry.h"

struct CGPath;
/// A path that is only read, counted; opaque outside this library.
using CGPathRef = const CGPath*;
/// A path that is built, counted; opaque outside this library.
using CGMutablePathRef = CGPath*;

/// A new empty path; the caller releases it.
CAROMBLE_API CGMutablePathRef CGPathCreateMutable();
/// A new path with the subpaths of `path` (empty for none); the caller
/// releases it.
CAROMBLE_API CGMutablePathRef CGPathCreateMutableCopy(CGPathRef path);
/// Takes one more reference to `path` and returns it; null is passed through.
CAROMBLE_API CGPathRef CGPathRetain(CGPathRef path);
/// Gives back one reference to `path`; null is ignored.
CAROMBLE_API void CGPathRelease(CGPathRef path);

/// Starts a new subpath at (x, y).
CAROMBLE_API void CGPathMoveToPoint(CGMutablePathRef path, const CGAffineTransform* m, CGFloat x,
                                    CGFloat y);
/// Adds a line to (x, y). Without a current point this and the curves start
/// a subpath at (x, y) instead.
CAROMBLE_API void CGPathAddLineToPoint(CGMutablePathRef path, const CGAffineTransform* m,
                                       CGFloat x, CGFloat y);
/// Adds a quadratic curve to (x, y) with the control point (cpx, cpy).
CAROMBLE_API void CGPathAddQuadCurveToPoint(CGMutablePathRef path, const CGAffineTransform* m,
                                            CGFloat cpx, CGFloat cpy, CGFloat x, CGFloat y);
/// Adds a cubic curve to (x, y) with the control points (cp1x, cp1y) and
/// (cp2x, cp2y).
CAROMBLE_API void CGPathAddCurveToPoint(CGMutablePathRef path, const CGAffineTransform* m,
                                        CGFloat cp1x, CGFloat cp1y, CGFloat cp2x, CGFloat cp2y,
                                        CGFloat x, CGFloat y);
/// A closed subpath of four lines: move to the origin, then along x first.
CAROMBLE_API void CGPathAddRect(CGMutablePathRef path, const CGAffineTransform* m, CGRect rect);
/// Closes the current subpath with a line back to its start.
CAROMBLE_API void CGPathCloseSubpath(CGMutablePathRef path);

/// Whether the path holds nothing; true for none.
CAROMBLE_API bool CGPathIsEmpty(CGPathRef path);
/// The last point added, or CGPointZero for an empty path.
CAROMBLE_API CGPoint CGPathGetCurrentPoint(CGPathRef path);
/// The smallest rectangle holding every point, control points included;
/// CGRectZero for an empty path.
CAROMBLE_API CGRect CGPathGetBoundingBox(CGPathRef path);
