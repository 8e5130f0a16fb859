// The record behind a WindowRef, and the presentation of its bitmap through
// the host. Internal to the library.
#pragma once

#include "host/host.h"
#include "handles/cairo_handles.h"
#include "handles/glib_handles.h"
#include "quickdraw/damage_region_internal.h"
#include "quickdraw/quickdraw.h"

#include <string>
#include <vector>

struct WindowRecord {
  GrafPort port;
  short procID = 0;  // the window definition number it was made with
  bool visible = false;
  bool goAwayFlag = false;
  std::int32_t refCon = 0;
  Point origin;  // the content's top-left corner, global coordinates
  host::WindowId native = 0;
  std::vector<char> bits;  // the port's pixels
  // The bitmap over `bits` that NewWindow made; the port draws into it
  // unless the program gives the port another.
  BitMap pixels;
  // The pixels of `bits` written since the last present: the drawing
  // routines add what they write, and a present converts and shows only
  // that.
  qd::DamageRegion damage;
  int shownScale = 0;  // the host's scale at the last present
  // The bits converted for the host, at the scale shownScale, redrawn in
  // place: the host paints from it only while it has control, and every
  // present names the boxes that changed. Empty before the first present.
  CairoSurface surface;
};

namespace qd {

// The windows in stacking order, frontmost last.
std::vector<WindowRecord*>& WindowList();
// The window whose native window is `id`, or nullptr.
WindowRecord* WindowForNative(host::WindowId id);
// Presents `w` if it is visible and was drawn into since last shown.
void PresentWindow(WindowRecord& w);
// Presents every window that needs it.
void PresentAllWindows();

}  // namespace qd
