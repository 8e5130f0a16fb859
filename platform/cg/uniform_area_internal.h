// The part of the surface known to hold one opaque pixel value. A redraw
// starts with a fill of the view's background, and much of what follows
// erases boxes inside it in that same colour again: a fill that would write
// the value over pixels already holding it changes nothing, and is dropped.
//
// The area is kept only within a redraw: from the context's fresh state at
// its start (Start) to its end, when the context stops being the current
// graphics context (Stop). Within it the surface is drawn only through the
// context; outside it anything may draw there, and nothing is known. Fills
// on whole pixels add to the area, and anything else drawn takes out the
// pixels it may have touched.
//
// It is kept in tiles of 8 × 8 pixels, one bit each: a tile is known when
// all of its pixels hold the value. A fill makes known only the tiles it
// covers whole, and drawing anywhere in a tile makes the tile unknown, so
// the area never claims a pixel it does not know; it only knows a little
// less than a region of exact boxes would, at a fraction of the cost.
#pragma once

#include <cstdint>
#include <vector>

#include "cg/pixel_box_internal.h"

namespace cg {

class UniformArea {
 public:
  // Every pixel of `box` is known to hold `pixel`.
  bool Holds(const PixelBox& box, std::uint32_t pixel) const;
  // `box` has just been filled with the opaque `pixel`.
  void Filled(const PixelBox& box, std::uint32_t pixel);
  // The pixels of `box` may have changed to anything.
  void Touched(const PixelBox& box);
  // Nothing is known any more.
  void Forget();
  // A redraw starts on a surface of `bounds`, with nothing known; a redraw
  // ends.
  void Start(const PixelBox& bounds);
  void Stop();

 private:
  static constexpr int kTileShift = 3;
  // The tiles `box` meets, or those it covers whole, as [x0, x1) × [y0, y1)
  // in tiles, within the surface.
  PixelBox TilesMeeting(const PixelBox& box) const;
  PixelBox TilesWithin(const PixelBox& box) const;
  // Sets or clears the bits of `tiles`; tells whether all are set.
  void Mark(const PixelBox& tiles, bool known);
  bool AllKnown(const PixelBox& tiles) const;

  bool active_ = false;
  bool any_ = false;  // some tile is known
  std::uint32_t pixel_ = 0;
  PixelBox bounds_;
  PixelBox tiles_;  // every tile of the surface
  int words_per_row_ = 0;
  std::vector<std::uint64_t> known_;  // rows of tiles, 64 to a word
};

}  // namespace cg
