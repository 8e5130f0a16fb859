// Rectangle and point arithmetic. The toolbox keeps coordinates in 16 bits;
// results are narrowed the same way.
#include "quickdraw/raster_internal.h"

namespace {
// Keeps the low 16 bits, so 32767 + 1 wraps to -32768.
short Narrow(int x) { return static_cast<short>(x); }
}  // namespace

void SetRect(Rect* r, short left, short top, short right, short bottom) {
  if (!r) return;
  r->left = left;
  r->top = top;
  r->right = right;
  r->bottom = bottom;
}

void OffsetRect(Rect* r, short dh, short dv) {
  if (!r) return;
  r->left = Narrow(r->left + dh);
  r->right = Narrow(r->right + dh);
  r->top = Narrow(r->top + dv);
  r->bottom = Narrow(r->bottom + dv);
}

// Positive amounts move each edge inward and negative ones grow the rectangle. Insetting a width
// of 10 by 5 makes left meet right, which already counts as empty.
void InsetRect(Rect* r, short dh, short dv) {
  if (!r) return;
  r->left = Narrow(r->left + dh);
  r->right = Narrow(r->right - dh);
  r->top = Narrow(r->top + dv);
  r->bottom = Narrow(r->bottom - dv);
  // A rectangle inset past its own size becomes the empty rectangle.
  if (r->left >= r->right || r->top >= r->bottom) *r = Rect{};
}

// Rectangles that only touch don't overlap: 0 to 4 and 4 to 8 give 4 to 4. With a null argument
// `dst` is left untouched.
bool SectRect(const Rect* a, const Rect* b, Rect* dst) {
  if (!a || !b || !dst) return false;
  qd::Box c = qd::ToBox(*a).intersect(qd::ToBox(*b));
  if (c.empty()) {
    *dst = Rect{};
    return false;
  }
  // The intersection was computed in a separate box, so `dst` may be `a` or `b`.
  SetRect(dst, Narrow(c.left), Narrow(c.top), Narrow(c.right), Narrow(c.bottom));
  return true;
}

bool EmptyRect(const Rect* r) { return !r || qd::ToBox(*r).empty(); }

// Compares edges, so two empty rectangles with different coordinates differ, and null equals
// nothing.
bool EqualRect(const Rect* a, const Rect* b) {
  return a && b && a->top == b->top && a->left == b->left && a->bottom == b->bottom &&
         a->right == b->right;
}

// With left 0 and right 10, h = 9 is inside and h = 10 is not.
bool PtInRect(Point pt, const Rect* r) {
  return r && pt.h >= r->left && pt.h < r->right && pt.v >= r->top && pt.v < r->bottom;
}

void SetPt(Point* pt, short h, short v) {
  if (!pt) return;
  pt->h = h;
  pt->v = v;
}
