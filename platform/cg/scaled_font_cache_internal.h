// The scaled font text was last shown with, kept so that the next string
// in the same face, size and transform needs no new one.
#pragma once

#include <cairo.h>

#include "handles/cairo_handles.h"

namespace cg {

// The scaled font text was last shown with, and what it was made from.
struct ScaledFontCache {
  cairo_font_face_t* face = nullptr;
  cairo_matrix_t font_matrix{};
  cairo_matrix_t ctm{};
  CairoScaledFont font;
};

}  // namespace cg
