// The part of the surface known to hold one opaque pixel value. A redraw
// starts with a fill of the view's background, and much of what follows
// erases boxes inside it in that same colour again: a fill that would write
// the value over pixels already holding it changes nothing, and is dropped.
//
// The area is kept within a redraw: from the context's fresh state at its
// start (start) to its end, when the context stops being the current
// graphics context (stop). Within it the surface is drawn only through the
// context; outside it anything may draw there, and nothing is known. Unless
// the owner says its surface is drawn only through the context (a window's
// backing surface): then the area is kept from redraw to redraw, and the
// next frame's background fill writes only what the last frame drew over.
// Fills on whole pixels add to the area, and anything else drawn takes out
// the pixels it may have touched.
//
// It is kept in tiles of 8 × 8 pixels, one bit each: a tile is known when
// all of its pixels hold the value. A fill makes known only the tiles it
// covers whole, and drawing anywhere in a tile makes the tile unknown, so
// the area never claims a pixel it does not know; it only knows a little
// less than a region of exact boxes would, at a fraction of the cost.
#pragma once

#include <cstdint>

#include "cg/pixel_box_internal.h"
#include "cg/tile_mask_internal.h"

namespace cg {

class UniformArea {
 public:
  // Every pixel of `box` is known to hold `pixel`.
  bool holds(const PixelBox& box, std::uint32_t pixel) const;
  // Calls `part(box)` for parts of `box` that together hold every pixel of
  // it not known to hold `pixel`: what a fill of `pixel` must write.
  template <class Part>
  void for_each_unknown(const PixelBox& box, std::uint32_t pixel, Part&& part) const {
    if (!any_ || pixel != pixel_) {
      part(box);
      return;
    }
    const PixelBox tiles = known_.tiles_meeting(box);
    for (int y = tiles.y0; y < tiles.y1; ++y) {
      known_.for_each_run(y, tiles.x0, tiles.x1, false, [&](int x0, int x1) {
        const PixelBox run{x0 * TileMask::kSize, y * TileMask::kSize, x1 * TileMask::kSize,
                           (y + 1) * TileMask::kSize};
        part(box.intersect(run));
      });
    }
  }
  // `box` has just been filled with the opaque `pixel`.
  void filled(const PixelBox& box, std::uint32_t pixel);
  // The pixels of `box` may have changed to anything.
  void touched(const PixelBox& box);
  // Nothing is known any more.
  void forget();
  // A redraw starts on a surface of `bounds`, with nothing known; a redraw
  // ends.
  void start(const PixelBox& bounds);
  void stop();
  bool active() const { return active_; }

 private:
  bool active_ = false;
  bool any_ = false;  // some tile is known
  std::uint32_t pixel_ = 0;
  TileMask known_;
};

}  // namespace cg
