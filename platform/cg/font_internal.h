// What text drawing needs of a font beyond its public metrics.
#pragma once

#include <cairo.h>

#include "cg/cg_font.h"

namespace cg {

// The Cairo face of `font` (owned by the face table), or null for none.
cairo_font_face_t* FontFace(ATSFontRef font);
// Horizontal shear of glyphs drawn from `font` (x grows by this much per
// unit of height above the baseline): 0 for upright faces, positive for
// the faces whose italic is made by slanting the upright one.
double FontSlant(ATSFontRef font);

}  // namespace cg
