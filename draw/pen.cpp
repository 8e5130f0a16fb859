// The pen: its position and width, the moves that draw straight lines, and
// the pen mode. Lines are stroked in the context's own stroke colour.
#include <cmath>

#include "draw/pintra.h"

Point gCurrentPoint = {0, 0};
double gPenSize = 0;
bool gRecordingRgn = false;
CGMutablePathRef gRgnInRecording = nullptr;

void GetPen(Point& pt) { pt = gCurrentPoint; }

void MoveTo(double h, double v) {
  if (gRecordingPolygon) PolyAddPoint(h, v);
  if (gRecordingRgn) {
    CGPathMoveToPoint(gRgnInRecording, &CGAffineTransformIdentity, static_cast<CGFloat>(h),
                      static_cast<CGFloat>(v));
  }
  gCurrentPoint = MakePt(h, v);
}

void LineTo(double h, double v) {
  if (gRecordingPolygon) {
    PolyAddPoint(h, v);
    gCurrentPoint = MakePt(h, v);
    return;
  }
  if (gRecordingRgn) {
    CGPathAddLineToPoint(gRgnInRecording, &CGAffineTransformIdentity, static_cast<CGFloat>(h),
                         static_cast<CGFloat>(v));
    gCurrentPoint = MakePt(h, v);
    return;
  }
  ArrowTo(h, v);
}

void Line(double dh, double dv) {
  const double h = gCurrentPoint.h + dh, v = gCurrentPoint.v + dv;
  if (gRecordingPolygon) {
    PolyAddPoint(h, v);
    gCurrentPoint = MakePt(h, v);
    return;
  }
  ArrowTo(h, v);
}

namespace {

// Arrowheads need a direction; a line of no length has none and gets none.
bool HasDirection(Point from, Point to) { return from.h != to.h || from.v != to.v; }

}  // namespace

void ArrowTo(double h, double v) {
  const Point start = gCurrentPoint;
  const Point end = MakePt(h, v);
  MoveTo(start.h, start.v);

  // An arrowhead can move the stroked ends so the line meets the head
  // cleanly; the pen still ends on the requested point.
  Point line_start = start, line_end = end;
  if (HasDirection(start, end)) {
    if (gArrowAtStart) {
      line_start = DrawArrow(start, VectorSub(start, end), gNock.arrowLength, gNock.arrowWidth,
                             gNock.arrowBarb, gNock.arrowInnerAlong, gNock.arrowInnerAcross,
                             gNock.arrowBaseAlong, gNock.arrowBaseAcross, gNock.arrowCurved);
    }
    if (gArrowAtEnd) {
      line_end = DrawArrow(end, VectorSub(end, start), gHead.arrowLength, gHead.arrowWidth,
                           gHead.arrowBarb, gHead.arrowInnerAlong, gHead.arrowInnerAcross,
                           gHead.arrowBaseAlong, gHead.arrowBaseAcross, gHead.arrowCurved);
    }
  }

  // Each segment is a path of its own: consecutive segments are not joined.
  CGContextRef c = PortContext();
  CGContextBeginPath(c);
  CGContextMoveToPoint(c, static_cast<CGFloat>(line_start.h), static_cast<CGFloat>(line_start.v));
  CGContextAddLineToPoint(c, static_cast<CGFloat>(line_end.h), static_cast<CGFloat>(line_end.v));
  CGContextStrokePath(c);

  MoveTo(h, v);
}

void PenMode(std::int16_t mode) {
  int m = mode & 63;
  if (m <= 16) m &= 7;
  CGBlendMode blend;
  switch (m) {
    case 0: blend = kCGBlendModeNormal; break;    // copy
    case 1: blend = kCGBlendModeMultiply; break;  // or
    case 2: blend = kCGBlendModeXOR; break;       // xor
    case 3: blend = kCGBlendModeScreen; break;    // bic
    default: return;                              // no counterpart: mode kept
  }
  CGContextSetBlendMode(PortContext(), blend);
}

void PenSize(double width) {
  CGContextSetLineWidth(PortContext(), static_cast<CGFloat>(width));
  gPenSize = width;
}
