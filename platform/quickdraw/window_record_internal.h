// The record behind a WindowRef, and the presentation of its bitmap through
// the host. Internal to the library.
#pragma once

#include "host/host.h"
#include "handles/cairo_handles.h"
#include "handles/glib_handles.h"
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
  std::vector<char> bits;   // the port's pixels
  std::vector<char> shown;  // the pixels as last presented; empty before that
  int shownScale = 0;       // the host's scale when they were
  // Two surfaces in turn: the host may keep the one last presented until the
  // next present, so the next frame is built in the other one.
  CairoSurface surfaces[2];
  int scale[2] = {0, 0};
  // For each surface, one flag per row: the rows presented since it was,
  // which it still shows as they were. Empty when it shows nothing usable
  // (new, or made for another scale) and must be drawn whole.
  std::vector<char> behind[2];
  int next = 0;
};

namespace qd {

// The windows in stacking order, frontmost last.
std::vector<WindowRecord*>& WindowList();
// The window whose native window is `id`, or nullptr.
WindowRecord* WindowForNative(host::WindowId id);
// Presents `w` if it is visible and its pixels changed since last shown.
void PresentWindow(WindowRecord& w);
// Presents every window that needs it.
void PresentAllWindows();

}  // namespace qd
