#include "game/zoom.h"

namespace {

// One stage of the pipeline: a figure's rectangle and how far its corners
// have slid along its sides, a along v and b along h.
struct Stage {
  Rect r{};
  Coord a{};
  Coord b{};
};

// A closed outline through one point on each side of the rectangle.
void DrawFigure(const Stage& s) {
  const Rect& r = s.r;
  MoveTo(r.left, r.top + s.a);
  LineTo(r.left + s.b, r.bottom);
  LineTo(r.right, r.bottom - s.a);
  LineTo(r.right - s.b, r.top);
  LineTo(r.left, r.top + s.a);
}

}  // namespace

void Zoomer(Rect from, Rect to) {
  PenReset();
  PenMode(10);  // pattern exclusive-or: a second drawing removes a figure

  Stage p[4];  // p[0] the oldest, p[3] the newest
  for (int off = 0; off <= 32; off += 8) {
    const int passes = off < 32 ? 8 : 6;
    for (int i = 0; i < passes; ++i) {
      DrawFigure(p[0]);
      p[0] = p[1];
      p[1] = p[2];
      p[2] = p[3];
      if (off < 32) {
        const int k = i + off;
        Stage& s = p[3];
        // The slide distances come from the figure p[3] still holds.
        s.b = ZoomArithmetic::slide(s.r.right - s.r.left, i);
        s.a = ZoomArithmetic::slide(s.r.bottom - s.r.top, i);
        s.r.top = ZoomArithmetic::interpolate(from.top, to.top, k);
        s.r.left = ZoomArithmetic::interpolate(from.left, to.left, k);
        s.r.bottom = ZoomArithmetic::interpolate(from.bottom, to.bottom, k);
        s.r.right = ZoomArithmetic::interpolate(from.right, to.right, k);
        DrawFigure(s);
      }
    }
  }
}
