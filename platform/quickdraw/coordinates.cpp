// Global (screen) and local (port) coordinates. A window's port has its own
// bitmap with local 0,0 at the content's top-left corner, so the two differ
// by where the window stands; a port of no window follows the toolbox's
// rule, local = global + the top-left of its bitmap's bounds.
#include "quickdraw/raster_internal.h"
#include "quickdraw/window_manager.h"
#include "quickdraw/window_record_internal.h"

namespace {

// Global coordinates of local 0,0 in the current port.
Point LocalOrigin() {
  const GrafPort& port = qd::CurrentPort();
  if (WindowRef w = GetWindowFromPort(const_cast<GrafPtr>(&port))) return w->origin;
  return {static_cast<short>(-port.portBits.bounds.top),
          static_cast<short>(-port.portBits.bounds.left)};
}

}  // namespace

void GlobalToLocal(Point* pt) {
  if (!pt) return;
  const Point o = LocalOrigin();
  pt->h = static_cast<short>(pt->h - o.h);
  pt->v = static_cast<short>(pt->v - o.v);
}

void LocalToGlobal(Point* pt) {
  if (!pt) return;
  const Point o = LocalOrigin();
  pt->h = static_cast<short>(pt->h + o.h);
  pt->v = static_cast<short>(pt->v + o.v);
}
