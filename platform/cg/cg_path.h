// Recorded paths: subpaths of lines, quadratic and cubic curves, built
// independently of any context and added to one later.
//
// Each building call takes an optional transform (null or a pointer to
// CGAffineTransformIdentity for none) that is applied to the points before
// they are stored.
#pragma once

#include "cg/cg_geometry.h"

struct CGPath;
using CGPathRef = const CGPath*;
using CGMutablePathRef = CGPath*;

// A new empty path; the caller releases it.
CGMutablePathRef CGPathCreateMutable();
CGMutablePathRef CGPathCreateMutableCopy(CGPathRef path);
CGPathRef CGPathRetain(CGPathRef path);
void CGPathRelease(CGPathRef path);

void CGPathMoveToPoint(CGMutablePathRef path, const CGAffineTransform* m, CGFloat x, CGFloat y);
// Without a current point these start a subpath at (x, y) instead.
void CGPathAddLineToPoint(CGMutablePathRef path, const CGAffineTransform* m, CGFloat x, CGFloat y);
void CGPathAddQuadCurveToPoint(CGMutablePathRef path, const CGAffineTransform* m, CGFloat cpx,
                               CGFloat cpy, CGFloat x, CGFloat y);
void CGPathAddCurveToPoint(CGMutablePathRef path, const CGAffineTransform* m, CGFloat cp1x,
                           CGFloat cp1y, CGFloat cp2x, CGFloat cp2y, CGFloat x, CGFloat y);
// A closed subpath of four lines: move to the origin, then along x first.
void CGPathAddRect(CGMutablePathRef path, const CGAffineTransform* m, CGRect rect);
void CGPathCloseSubpath(CGMutablePathRef path);

bool CGPathIsEmpty(CGPathRef path);
// The last point added, or CGPointZero for an empty path.
CGPoint CGPathGetCurrentPoint(CGPathRef path);
// The smallest rectangle holding every point, control points included;
// CGRectZero for an empty path.
CGRect CGPathGetBoundingBox(CGPathRef path);
