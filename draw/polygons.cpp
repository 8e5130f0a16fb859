// Polygons: growable point lists filled as straight-edged shapes or as
// chains of quadratic curves.
#include <algorithm>

#include "draw/pintra.h"

bool gRecordingPolygon = false;
PolyHandle gPolygonInProgress = nullptr;

namespace {

// polySize is 16 bits; a point beyond its range would be stored where the
// count can no longer reach it.
constexpr std::size_t kMaxPolyPoints = 32767;
// Added to the vector's current length, so polyPoints may hold spare slots past polySize; polySize
// alone says how many points are real.
constexpr std::size_t kGrowBy = 16;

}  // namespace

// Copies at most kMaxPolyPoints points and takes the bounding box from those kept; with no points
// the box stays value-initialised. The record and the handle are separate allocations, and
// KillPoly frees both.
PolyHandle CreatePoly(std::span<const Point> points) {
  auto* poly = new Polygon{};
  const std::size_t n = std::min(points.size(), kMaxPolyPoints);
  poly->polyPoints.assign(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(n));
  if (n > 0) {
    Rect& box = poly->polyBBox;
    box.top = box.bottom = points[0].v;
    box.left = box.right = points[0].h;
    for (std::size_t i = 1; i < n; ++i) {
      const Point& p = points[i];
      if (p.h < box.left) box.left = p.h;
      if (p.v < box.top) box.top = p.v;
      if (p.h > box.right) box.right = p.h;
      if (p.v > box.bottom) box.bottom = p.v;
    }
  }
  poly->polySize = static_cast<std::int16_t>(n);
  return new PolyPtr(poly);
}

void PolyAddPoint(double h, double v) {
  if (!gPolygonInProgress || !*gPolygonInProgress) return;
  Polygon& poly = **gPolygonInProgress;
  const auto size = static_cast<std::size_t>(poly.polySize);
  if (size >= kMaxPolyPoints) return;
  // With 16 slots all used, the 17th point grows the vector to 32; the next 15 points then need no
  // resize.
  if (poly.polyPoints.size() < size + 1) poly.polyPoints.resize(poly.polyPoints.size() + kGrowBy);
  poly.polyPoints[size] = MakePt(h, v);
  poly.polySize = static_cast<std::int16_t>(size + 1);
}

void KillPoly(PolyHandle poly) {
  if (!poly) return;
  // The record goes before the handle, since the handle is needed to reach it.
  delete *poly;
  delete poly;
}

void PolyPath(PolyHandle poly) {
  const Polygon& p = **poly;
  if (p.polySize < 2) return;
  CGContextRef c = PortContext();
  CGContextBeginPath(c);
  CGContextMoveToPoint(c, static_cast<CGFloat>(p.polyPoints[0].h),
                       static_cast<CGFloat>(p.polyPoints[0].v));
  // Stops at polySize rather than the vector's length, or the spare slots would be drawn as
  // points.
  for (int i = 1; i < p.polySize; ++i) {
    CGContextAddLineToPoint(c, static_cast<CGFloat>(p.polyPoints[i].h),
                            static_cast<CGFloat>(p.polyPoints[i].v));
  }
}

void PaintPoly(PolyHandle poly) {
  PolyPath(poly);
  // Filling closes the outline.
  CGContextFillPath(PortContext());
}

void QuadraticPolyPath(PolyHandle poly) {
  const Polygon& p = **poly;
  CGContextRef c = PortContext();
  // Begun before the size check, so an empty polygon still discards any earlier path and
  // PaintQuadraticPoly has nothing to fill.
  CGContextBeginPath(c);
  if (p.polySize < 1) return;
  CGContextMoveToPoint(c, static_cast<CGFloat>(p.polyPoints[0].h),
                       static_cast<CGFloat>(p.polyPoints[0].v));
  // Pairs of control and end points; an even count leaves the last point out.
  for (int i = 0; i < (p.polySize - 1) / 2; ++i) {
    // Five points give two curves, (1, 2) and (3, 4), each starting at the previous end; with six,
    // point 5 is unused.
    const Point& control = p.polyPoints[2 * i + 1];
    const Point& end = p.polyPoints[2 * i + 2];
    CGContextAddQuadCurveToPoint(c, static_cast<CGFloat>(control.h),
                                 static_cast<CGFloat>(control.v), static_cast<CGFloat>(end.h),
                                 static_cast<CGFloat>(end.v));
  }
}

void PaintQuadraticPoly(PolyHandle poly) {
  QuadraticPolyPath(poly);
  CGContextFillPath(PortContext());
}
