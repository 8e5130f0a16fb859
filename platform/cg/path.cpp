// Recorded paths, and adding them to a context's current path.
#include <cairo.h>

#include <algorithm>
#include <vector>

#include "cg/cg_context.h"
#include "cg/cg_path.h"
#include "cg/context_internal.h"
#include "cg/path_record_internal.h"
#include "foundation/object.h"

namespace {

enum class Op { kMove, kLine, kQuad, kCubic, kClose };

// How many slots of p count depends on op: one for a move or line, two for a quad (control, end),
// three for a cubic (both controls, end), none for a close. Points are stored with the caller's
// transform already applied.
struct Element {
  Op op;
  CGPoint p[3];
};

CGPoint Apply(const CGAffineTransform* m, CGFloat x, CGFloat y) {
  CGPoint p = {x, y};
  return m ? CGPointApplyAffineTransform(p, *m) : p;
}

}  // namespace

// current and subpath_start are in the same transformed space as the elements. has_current turns
// true at the first move and stays true after a close, so a line added next continues from the
// subpath's start.
struct CGPath : NSObject {
  std::vector<Element> elements;
  CGPoint current = {0, 0};
  CGPoint subpath_start = {0, 0};
  bool has_current = false;

  void add(Op op, CGPoint a = {}, CGPoint b = {}, CGPoint c = {}) {
    elements.push_back({op, {a, b, c}});
  }
};

CGMutablePathRef CGPathCreateMutable() { return new CGPath; }

// Fields are copied one by one into a new object, so the copy has its own reference count. A null
// path gives an empty one.
CGMutablePathRef CGPathCreateMutableCopy(CGPathRef path) {
  auto* copy = new CGPath;
  if (path) {
    copy->elements = path->elements;
    copy->current = path->current;
    copy->subpath_start = path->subpath_start;
    copy->has_current = path->has_current;
  }
  return copy;
}

CGPathRef CGPathRetain(CGPathRef path) {
  if (path) const_cast<CGPath*>(path)->retain();
  return path;
}

void CGPathRelease(CGPathRef path) {
  if (path) const_cast<CGPath*>(path)->release();
}

void CGPathMoveToPoint(CGMutablePathRef path, const CGAffineTransform* m, CGFloat x, CGFloat y) {
  if (!path) return;
  CGPoint p = Apply(m, x, y);
  path->add(Op::kMove, p);
  path->current = path->subpath_start = p;
  path->has_current = true;
}

void CGPathAddLineToPoint(CGMutablePathRef path, const CGAffineTransform* m, CGFloat x,
                          CGFloat y) {
  if (!path) return;
  // With no point to draw from, the line turns into a move to its end, and the next segment starts
  // there.
  if (!path->has_current) {
    CGPathMoveToPoint(path, m, x, y);
    return;
  }
  CGPoint p = Apply(m, x, y);
  path->add(Op::kLine, p);
  path->current = p;
}

void CGPathAddQuadCurveToPoint(CGMutablePathRef path, const CGAffineTransform* m, CGFloat cpx,
                               CGFloat cpy, CGFloat x, CGFloat y) {
  if (!path) return;
  // A curve with no current point starts at its own first control point, so the recorded path
  // still opens with a move.
  if (!path->has_current) CGPathMoveToPoint(path, m, cpx, cpy);
  CGPoint p = Apply(m, x, y);
  path->add(Op::kQuad, Apply(m, cpx, cpy), p);
  path->current = p;
}

void CGPathAddCurveToPoint(CGMutablePathRef path, const CGAffineTransform* m, CGFloat cp1x,
                           CGFloat cp1y, CGFloat cp2x, CGFloat cp2y, CGFloat x, CGFloat y) {
  if (!path) return;
  if (!path->has_current) CGPathMoveToPoint(path, m, cp1x, cp1y);
  CGPoint p = Apply(m, x, y);
  path->add(Op::kCubic, Apply(m, cp1x, cp1y), Apply(m, cp2x, cp2y), p);
  path->current = p;
}

void CGPathAddRect(CGMutablePathRef path, const CGAffineTransform* m, CGRect r) {
  if (!path) return;
  CGPathMoveToPoint(path, m, r.x, r.y);
  CGPathAddLineToPoint(path, m, r.x + r.width, r.y);
  CGPathAddLineToPoint(path, m, r.x + r.width, r.y + r.height);
  CGPathAddLineToPoint(path, m, r.x, r.y + r.height);
  CGPathCloseSubpath(path);
}

void CGPathCloseSubpath(CGMutablePathRef path) {
  if (!path || !path->has_current) return;
  path->add(Op::kClose);
  // The pen returns to the start of the subpath, which after CGPathAddRect is the rectangle's
  // transformed origin.
  path->current = path->subpath_start;
}

bool CGPathIsEmpty(CGPathRef path) { return !path || path->elements.empty(); }

CGPoint CGPathGetCurrentPoint(CGPathRef path) {
  return path && path->has_current ? path->current : CGPointZero;
}

// Bounds the control points as well as the ends, so the box can be larger than the curve: a move
// to (0, 0) and a quad with control (5, 10) and end (10, 0) give a height of 10, though the curve
// rises only to 5.
CGRect CGPathGetBoundingBox(CGPathRef path) {
  if (CGPathIsEmpty(path)) return CGRectZero;
  bool any = false;
  CGFloat x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  auto grow = [&](CGPoint p) {
    // The first point seeds the box; starting from the zeros above would stretch it to the origin.
    if (!any) {
      x0 = x1 = p.x;
      y0 = y1 = p.y;
      any = true;
      return;
    }
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  };
  for (const Element& e : path->elements) {
    // Unused slots hold (0, 0), so only the points the element really has may be counted.
    int n = e.op == Op::kClose ? 0 : e.op == Op::kQuad ? 2 : e.op == Op::kCubic ? 3 : 1;
    for (int i = 0; i < n; ++i) grow(e.p[i]);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void CGContextAddPath(CGContextRef c, CGPathRef path) {
  if (!c || !path) return;
  // Follows the pen, because a quad is converted to a cubic here and needs its starting point,
  // which the element doesn't store.
  CGPoint last = {0, 0};
  for (const Element& e : path->elements) {
    switch (e.op) {
      case Op::kMove:
        cg::MoveTo(c, e.p[0].x, e.p[0].y);
        last = e.p[0];
        break;
      case Op::kLine:
        cg::LineTo(c, e.p[0].x, e.p[0].y);
        last = e.p[0];
        break;
      case Op::kQuad: {
        const CGPoint q = e.p[0], end = e.p[1];
        // From (0, 0) with control (3, 3) and end (6, 0), the cubic's controls become (2, 2) and
        // (4, 2).
        cg::CurveTo(c, last.x + 2.0 / 3 * (q.x - last.x), last.y + 2.0 / 3 * (q.y - last.y),
                    end.x + 2.0 / 3 * (q.x - end.x), end.y + 2.0 / 3 * (q.y - end.y), end.x, end.y);
        last = end;
        break;
      }
      case Op::kCubic:
        cg::CurveTo(c, e.p[0].x, e.p[0].y, e.p[1].x, e.p[1].y, e.p[2].x, e.p[2].y);
        last = e.p[2];
        break;
      case Op::kClose: {
        cg::ClosePath(c);
        double x, y;
        // Closing moves the pen back to the subpath's start, which is read from Cairo; while
        // recording, Cairo may not have the path yet, so it is built there first.
        cg::PathToCairo(c);
        cairo_get_current_point(c->cr.get(), &x, &y);
        last = {static_cast<CGFloat>(x), static_cast<CGFloat>(y)};
        break;
      }
    }
  }
}
