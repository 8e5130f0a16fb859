// Vector helpers and arrowheads on lines, measured in pen widths.
#include <algorithm>
#include <array>
#include <cmath>
#include "draw/pintra.h"
#include "handles/handle.h"

bool gArrowAtStart = false;
bool gArrowAtEnd = false;
ArrowStyle gHead = {};
ArrowStyle gNock = {};

void Normalize(Point& p) {
  const double length = std::sqrt(p.h * p.h + p.v * p.v);
  p.h = p.h * (1 / length);
  p.v = p.v * (1 / length);
}

Point VectorAdd(Point a, Point b) { return MakePt(a.h + b.h, a.v + b.v); }
Point VectorSub(Point a, Point b) { return MakePt(a.h - b.h, a.v - b.v); }
Point ScalarMult(Point p, double s) { return MakePt(s * p.h, s * p.v); }

Point DrawArrow(Point tip, Point dir, double arrowLength, double arrowWidth, double arrowBarb,
                double arrowInnerAlong, double arrowInnerAcross, double arrowBaseAlong,
                double arrowBaseAcross, bool arrowCurved) {
  const double pen = gPenSize;
  const double l = arrowLength * pen;
  const double w = arrowWidth * pen / 2;

  // D points along the axis toward the tip, N across it.
  Point d = dir;
  Normalize(d);
  const Point n = MakePt(-d.v, d.h);

  // The base sits one head length behind the point, so with a positive
  // length the head's point lands exactly on the tip.
  double setback;
  if (arrowLength > 0) {
    setback = (1 - arrowBarb) * l;
  } else {
    setback = std::max(-arrowBarb * l, 0.0);
  }
  const Point base = VectorSub(tip, ScalarMult(d, setback));

  // Where the stroked line stops: behind barbs that reach forward, or two
  // units into a head wider than the line, so no gap shows between them.
  Point end = base;
  if (arrowLength > 0) {
    if (arrowBarb < 0) {
      end = VectorSub(base, ScalarMult(d, arrowBarb * l));
    } else if (arrowWidth > 1.01) {
      end = VectorAdd(base, ScalarMult(d, 2));
    }
  } else if (arrowBarb < 0) {
    end = VectorAdd(base, ScalarMult(d, arrowBarb * pen));
  }

  auto at = [&](double along, double across) {
    return VectorAdd(base, VectorAdd(ScalarMult(d, along), ScalarMult(n, across)));
  };
  const double inner = (arrowInnerAlong - arrowBarb) * l;
  const std::array<Point, 9> outline = {
      at(0, 0),
      at(arrowBaseAlong * l, arrowBaseAcross * w),
      at(-arrowBarb * l, w),
      at(inner, arrowInnerAcross * w),
      at((1 - arrowBarb) * l, 0),
      at(inner, -arrowInnerAcross * w),
      at(-arrowBarb * l, -w),
      at(arrowBaseAlong * l, -arrowBaseAcross * w),
      at(0, 0),
  };

  CGContextRef c = PortContext();
  CGContextSetRGBFillColor(c, static_cast<CGFloat>(gForeColorRed),
                           static_cast<CGFloat>(gForeColorGreen),
                           static_cast<CGFloat>(gForeColorBlue),
                           static_cast<CGFloat>(gForeColorAlpha));
  // The temporary polygon goes whatever happens while it is filled.
  const Handle<PolyPtr, KillPoly> poly(CreatePoly(outline));
  if (arrowCurved) {
    PaintQuadraticPoly(poly.get());
  } else {
    PaintPoly(poly.get());
  }
  return end;
}
