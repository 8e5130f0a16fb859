// The area of one known pixel value, in tiles.
#include "cg/uniform_area_internal.h"

bool cg::UniformArea::holds(const PixelBox& box, std::uint32_t pixel) const {
  // Nothing of a box outside the surface is known.
  if (!any_ || pixel != pixel_ || box.empty() || !known_.bounds().contains(box)) return false;
  return known_.all_set(known_.tiles_meeting(box));
}

void cg::UniformArea::filled(const PixelBox& box, std::uint32_t pixel) {
  if (!active_ || box.empty()) return;
  if (pixel != pixel_) {
    // A fill in another value: what it touches no longer holds the old
    // one. The new value is remembered instead when nothing known of the
    // old is left.
    touched(box);
    if (any_ && known_.any_set()) return;
    pixel_ = pixel;
  }
  const PixelBox tiles = known_.tiles_within(box);
  if (tiles.empty()) return;
  known_.mark(tiles, true);
  any_ = true;
}

void cg::UniformArea::touched(const PixelBox& box) {
  if (any_) known_.mark(known_.tiles_meeting(box), false);
}

void cg::UniformArea::forget() {
  known_.clear();
  any_ = false;
}

void cg::UniformArea::start(const PixelBox& bounds) {
  known_.reset(bounds);
  any_ = false;
  active_ = !bounds.empty();
}

void cg::UniformArea::stop() {
  forget();
  active_ = false;
}
