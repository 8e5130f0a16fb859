// Lines: the pen's rectangle, hanging below and to the right of each point
// of the line, dragged from the pen location to the end point. Both end
// points are drawn, so a line of length zero is one pen's rectangle.
#include "quickdraw/raster_internal.h"

#include <cstdlib>

namespace {

// Calls `plot(h, v)` for each point of the line from (h0, v0) to (h1, v1):
// one point per step along the longer axis, the other coordinate rounded to
// the nearest, halves away from the start. Each point comes once.
template <typename Plot>
void TraceLine(int h0, int v0, int h1, int v1, Plot plot) {
  int dh = h1 - h0, dv = v1 - v0;
  int n = std::max(std::abs(dh), std::abs(dv));
  if (n == 0) {
    plot(h0, v0);
    return;
  }
  auto offset = [n](int i, int d) {
    // Exact rounding of i·d/n, mirrored for negative d so that a line and
    // its reflection pick mirrored pixels.
    int m = (2 * i * std::abs(d) + n) / (2 * n);
    return d < 0 ? -m : m;
  };
  for (int i = 0; i <= n; ++i) plot(h0 + offset(i, dh), v0 + offset(i, dv));
}

}  // namespace

void LineTo(short h, short v) {
  GrafPort& port = qd::CurrentPort();
  const int h0 = port.pnLoc.h, v0 = port.pnLoc.v;
  const int pw = port.pnSize.h, ph = port.pnSize.v;
  port.pnLoc = {v, h};
  if (pw <= 0 || ph <= 0) return;

  qd::Box reach{std::min<int>(h0, h), std::min<int>(v0, v), std::max<int>(h0, h) + pw,
                std::max<int>(v0, v) + ph};
  qd::Box area = reach.intersect(qd::ClipBox(port));
  if (area.empty()) return;

  if (pw == 1 && ph == 1) {
    // A one-pixel pen never covers a pixel twice: combine as we go.
    const qd::BitWriter out(port.portBits, area);
    TraceLine(h0, v0, h, v, [&](int x, int y) {
      if (x < area.left || x >= area.right || y < area.top || y >= area.bottom) return;
      out.set(x, y, qd::Transfer(port.pnMode, qd::PatternBit(port.pnPat, x, y), out.at(x, y)));
    });
    return;
  }
  qd::PixelMask mask(area);
  TraceLine(h0, v0, h, v, [&](int x, int y) { mask.add({x, y, x + pw, y + ph}); });
  mask.paint(port, port.pnPat, port.pnMode);
}

void Line(short dh, short dv) {
  const Point at = qd::CurrentPort().pnLoc;
  LineTo(static_cast<short>(at.h + dh), static_cast<short>(at.v + dv));
}
