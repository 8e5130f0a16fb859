// What a context's drawing may have changed since its owner last took it:
// the 8 × 8 tiles met and the box around them, which the owner presents
// again, and the routines that work out how far a drawing reaches.
#pragma once

#include <climits>

#include "cg/pixel_box_internal.h"
#include "cg/tile_mask_internal.h"

struct CGContext;

namespace cg {

// The surface pixels drawn into since the owner last took them: the tiles
// met, and the box around them, as [x0, x1) × [y0, y1), empty while
// x1 <= x0. The box starts inside out, so widening it takes no test for
// emptiness: every small fill does it.
struct DrawnBox {
  int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
  TileMask tiles;
  // Starts again on a surface of `bounds`, with nothing drawn.
  void reset(const PixelBox& bounds) {
    x0 = y0 = INT_MAX;
    x1 = y1 = INT_MIN;
    tiles.reset(bounds);
  }
  // Adds `box`.
  void add(const PixelBox& box) {
    if (box.empty()) return;
    x0 = box.x0 < x0 ? box.x0 : x0;
    y0 = box.y0 < y0 ? box.y0 : y0;
    x1 = box.x1 > x1 ? box.x1 : x1;
    y1 = box.y1 > y1 ? box.y1 : y1;
    tiles.mark(tiles.tiles_meeting(box), true);
  }
};

// Counts what drawing through `c` may have changed for the owner: `reach`
// when the caller knows it, otherwise all that the clip lets through.
void NoteDrawn(CGContext* c, const PixelBox* reach);

// The surface pixels that drawing within the user-space box [x0, x1) ×
// [y0, y1) can touch under the current transform, widened by `margin`
// pixels for antialiasing and hinting.
PixelBox UserBoxReach(CGContext* c, double x0, double y0, double x1, double y1, int margin);

}  // namespace cg
