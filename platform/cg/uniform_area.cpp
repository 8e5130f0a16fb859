// The area of one known pixel value, in tiles.
#include "cg/uniform_area_internal.h"

bool cg::UniformArea::Holds(const PixelBox& box, std::uint32_t pixel) const {
  // Nothing of a box outside the surface is known.
  if (!any_ || pixel != pixel_ || box.empty() || !known_.bounds().contains(box)) return false;
  return known_.AllSet(known_.TilesMeeting(box));
}

void cg::UniformArea::Filled(const PixelBox& box, std::uint32_t pixel) {
  if (!active_ || box.empty()) return;
  if (pixel != pixel_) {
    // A fill in another value: what it touches no longer holds the old
    // one. The new value is remembered instead when nothing known of the
    // old is left.
    Touched(box);
    if (any_ && known_.AnySet()) return;
    pixel_ = pixel;
  }
  const PixelBox tiles = known_.TilesWithin(box);
  if (tiles.empty()) return;
  known_.Mark(tiles, true);
  any_ = true;
}

void cg::UniformArea::Touched(const PixelBox& box) {
  if (any_) known_.Mark(known_.TilesMeeting(box), false);
}

void cg::UniformArea::Forget() {
  known_.Clear();
  any_ = false;
}

void cg::UniformArea::Start(const PixelBox& bounds) {
  known_.Reset(bounds);
  any_ = false;
  active_ = !bounds.empty();
}

void cg::UniformArea::Stop() {
  Forget();
  active_ = false;
}
