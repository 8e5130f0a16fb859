// The pen of the current port: its location, size, mode and pattern.
#include "quickdraw/raster_internal.h"

// Point stores v first, so the height leads.
void PenSize(short width, short height) { qd::CurrentPort().pnSize = {height, width}; }

void PenMode(short mode) { qd::CurrentPort().pnMode = mode; }

// The pattern is copied, so later changes to the caller's don't reach the port.
void PenPat(const Pattern* pat) {
  if (pat) qd::CurrentPort().pnPat = *pat;
}

void PenNormal() {
  GrafPort& port = qd::CurrentPort();
  port.pnSize = {1, 1};
  port.pnMode = patCopy;
  port.pnPat = Pattern{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
}

void GetPen(Point* pt) {
  if (pt) *pt = qd::CurrentPort().pnLoc;
}

void MoveTo(short h, short v) { qd::CurrentPort().pnLoc = {v, h}; }

// The sums are taken before MoveTo overwrites the location that `at` refers to.
void Move(short dh, short dv) {
  Point& at = qd::CurrentPort().pnLoc;
  MoveTo(static_cast<short>(at.h + dh), static_cast<short>(at.v + dv));
}
