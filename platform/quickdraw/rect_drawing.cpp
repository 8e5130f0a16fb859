// Filling and framing rectangles.
#include "quickdraw/raster_internal.h"

void FrameRect(const Rect* r) {
  if (!r) return;
  GrafPort& port = qd::CurrentPort();
  qd::Box outer = qd::ToBox(*r);
  const int pw = port.pnSize.h, ph = port.pnSize.v;
  if (outer.empty() || pw <= 0 || ph <= 0) return;
  // What the pen leaves uncovered: a 10 × 8 rectangle at the origin with a pen 2 wide and 1 high
  // gives 2 to 8 across and 1 to 7 down.
  qd::Box inner{outer.left + pw, outer.top + ph, outer.right - pw, outer.bottom - ph};
  if (inner.empty()) {
    // The pen is as wide as the rectangle: the frame is all of it.
    qd::FillBox(port, outer, port.pnPat, port.pnMode);
    return;
  }
  // Four bands that do not overlap, so each pixel is combined once.
  qd::FillBox(port, {outer.left, outer.top, outer.right, inner.top}, port.pnPat, port.pnMode);
  qd::FillBox(port, {outer.left, inner.bottom, outer.right, outer.bottom}, port.pnPat,
              port.pnMode);
  // The side bands stop at the inner top and bottom because the full-width bands already hold the
  // corners; combining those twice would undo them in pattern XOR.
  qd::FillBox(port, {outer.left, inner.top, inner.left, inner.bottom}, port.pnPat, port.pnMode);
  qd::FillBox(port, {inner.right, inner.top, outer.right, inner.bottom}, port.pnPat,
              port.pnMode);
}

void PaintRect(const Rect* r) {
  if (!r) return;
  GrafPort& port = qd::CurrentPort();
  qd::FillBox(port, qd::ToBox(*r), port.pnPat, port.pnMode);
}

void EraseRect(const Rect* r) {
  if (!r) return;
  GrafPort& port = qd::CurrentPort();
  qd::FillBox(port, qd::ToBox(*r), port.bkPat, patCopy);
}

// XOR with an all-black pattern flips each bit inside the clip, so a second call restores the
// pixels. The pen's pattern and mode play no part.
void InvertRect(const Rect* r) {
  if (!r) return;
  qd::FillBox(qd::CurrentPort(), qd::ToBox(*r),
              Pattern{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}, patXor);
}

void FillRect(const Rect* r, const Pattern* pat) {
  if (!r || !pat) return;
  qd::FillBox(qd::CurrentPort(), qd::ToBox(*r), *pat, patCopy);
}

void BackPat(const Pattern* pat) {
  if (pat) qd::CurrentPort().bkPat = *pat;
}
