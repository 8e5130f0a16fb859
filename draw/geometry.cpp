// The geometry records and their conversions to the platform's rectangles.
#include "draw/pintra.h"

void SetRect(Rect& r, double left, double top, double right, double bottom) {
  r.top = top;
  r.left = left;
  r.bottom = bottom;
  r.right = right;
}

Point MakePt(double h, double v) { return Point{v, h}; }

CGRect RectToCGRect(const Rect& r) {
  // Differences first, in full precision, so a rectangle far from the
  // origin keeps its exact size wherever that size fits in 32 bits.
  return CGRectMake(static_cast<CGFloat>(r.left), static_cast<CGFloat>(r.top),
                    static_cast<CGFloat>(r.right - r.left),
                    static_cast<CGFloat>(r.bottom - r.top));
}

Rect CGRectToRect(CGRect c) {
  const double x = c.x, y = c.y;
  return Rect{y, x, y + static_cast<double>(c.height), x + static_cast<double>(c.width)};
}

Rect NSRectToRect(NSRect n) { return CGRectToRect(n); }
