// Softening of a shadow's coverage: an approximate Gaussian blur of an A8
// surface made of three box blurs in each direction.
#pragma once

#include <cairo.h>

namespace cg {

// Blurs `mask` (CAIRO_FORMAT_A8) in place with a radius of `radius_px`
// device pixels; a radius below half a pixel leaves it as it is.
void BlurAlpha(cairo_surface_t* mask, double radius_px);

// How many pixels beyond a shape BlurAlpha spreads its coverage.
int BlurReach(double radius_px);

}  // namespace cg
