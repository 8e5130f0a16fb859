// The context's own record: its surface and Cairo context, its graphics
// state and stack, and what it keeps to draw faster, shared by the files
// that implement its operations (state, painting, text, images, PDF pages).
#pragma once

#include <vector>

#include "cg/cg_context.h"
#include "cg/coverage_cache_internal.h"
#include "cg/drawn_area_internal.h"
#include "cg/graphics_state_internal.h"
#include "cg/path_record_internal.h"
#include "cg/scaled_font_cache_internal.h"
#include "cg/shortcut_counts_internal.h"
#include "cg/surface_pixels_internal.h"
#include "cg/text_coverage_internal.h"
#include "cg/uniform_area_internal.h"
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
  cg::PathRecord path;         // the current path, as given to Cairo
  cg::SurfacePixels pixels;    // the surface for direct writes
  cg::UniformArea uniform;     // what is known to hold one opaque value
  cg::CoverageCache coverage;  // paths drawn before
  cg::TextCoverage text_coverage;  // text shown before
  cg::ShortcutCounts taken;
  cg::DrawnBox drawn;          // what drawing may have changed, for the owner
  bool sole_writer = false;    // the surface is drawn only through this context
};

namespace cg {

// The redraw drawing through `c` has ended (its graphics context is no
// longer current): anything may draw into its surface from here on.
void EndRedraw(CGContext* c);

}  // namespace cg
