// The context's own record: its surface and Cairo context, its graphics
// state and stack, the current path and its frames, shared by the files
// that implement its operations (state, painting, text, images, PDF pages).
#pragma once

#include <vector>

#include "cg/cg_context.h"
#include "cg/display_list_internal.h"
#include "cg/graphics_state_internal.h"
#include "cg/path_record_internal.h"
#include "cg/scaled_font_cache_internal.h"
#include "foundation/object.h"
#include "handles/cairo_handles.h"

struct CGContext : NSObject {
  CairoSurface surface;
  CairoContext cr;
  CGFloat width = 0, height = 0;  // user space of the base mapping, in points
  bool flipped = false;
  cg::GState state;
  std::vector<cg::SavedState> stack;
  cg::ScaledFontCache scaled_font;
  cg::PathRecord path;   // the current path, as given to Cairo
  cg::Frames frames;     // the display lists and the damage
  bool sole_writer = false;  // the surface is drawn only through this context
};
