// The context's own record, shared by the files that implement its
// operations (state, painting, text, images, PDF pages).
#pragma once

#include <cairo.h>

#include <climits>
#include <functional>
#include <vector>

#include "handles/cairo_handles.h"
#include "cg/cg_context.h"
#include "cg/cg_font.h"
#include "cg/coverage_cache_internal.h"
#include "cg/path_record_internal.h"
#include "cg/pixel_box_internal.h"
#include "cg/surface_pixels_internal.h"
#include "cg/text_coverage_internal.h"
#include "cg/tile_mask_internal.h"
#include "cg/uniform_area_internal.h"
#include "foundation/object.h"

namespace cg {

struct Rgba {
  CGFloat r = 0, g = 0, b = 0, a = 1;
};

struct Shadow {
  bool on = false;
  CGSize offset = {0, 0};
  CGFloat blur = 0;
  Rgba color;
};

// Everything CGContextSaveGState pushes besides what Cairo's own state holds
// (the transform and the clip, saved alongside with cairo_save).
struct GState {
  Rgba fill;
  Rgba stroke;
  CGFloat line_width = 1;
  CGBlendMode blend = kCGBlendModeNormal;
  Shadow shadow;
  CGAffineTransform text_matrix = {1, 0, 0, 1, 0, 0};
  ATSFontRef font = 0;
  CGFloat font_size = 0;
  CGTextDrawingMode text_mode = kCGTextFill;
  // The clip in surface pixels, [x0, x1) × [y0, y1), while it is such a box:
  // only rectangles on whole pixels under a transform without turns have
  // been clipped to. Cairo holds the clip itself; this copy lets a fill
  // that needs no Cairo work go straight to the pixels.
  bool clip_is_box = true;
  int clip_x0 = INT_MIN, clip_y0 = INT_MIN, clip_x1 = INT_MAX, clip_y1 = INT_MAX;
};

// Sets `color` as the source of `cr`.
void SetSource(cairo_t* cr, const Rgba& color);

}  // namespace cg

namespace cg {

// The scaled font text was last shown with, and what it was made from.
struct ScaledFontCache {
  cairo_font_face_t* face = nullptr;
  cairo_matrix_t font_matrix{};
  cairo_matrix_t ctm{};
  CairoScaledFont font;
};

// One entry of the state stack. Cairo's own state (transform and clip) is
// saved lazily: most saved states (a rectangle erased in its own colour)
// never touch either, and a cairo_save per entry would be most of their
// cost. `cairo_saved` tells whether the entry has its cairo_save yet.
struct SavedState {
  GState state;
  bool cairo_saved = false;
};

}  // namespace cg

namespace cg {

// The surface pixels drawn into since the owner last took them: the tiles
// met, and the box around them, as [x0, x1) × [y0, y1), empty while
// x1 <= x0. The box starts inside out, so widening it takes no test for
// emptiness: every small fill does it.
struct DrawnBox {
  int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
  TileMask tiles;
  // Starts again on a surface of `bounds`, with nothing drawn.
  void Reset(const PixelBox& bounds) {
    x0 = y0 = INT_MAX;
    x1 = y1 = INT_MIN;
    tiles.Reset(bounds);
  }
  // Adds `box`.
  void add(const PixelBox& box) {
    if (box.empty()) return;
    x0 = box.x0 < x0 ? box.x0 : x0;
    y0 = box.y0 < y0 ? box.y0 : y0;
    x1 = box.x1 > x1 ? box.x1 : x1;
    y1 = box.y1 > y1 ? box.y1 : y1;
    tiles.Mark(tiles.TilesMeeting(box), true);
  }
};

// How often the context's shortcuts were taken, for the tests that check
// each one is taken where it applies and only there.
struct ShortcutCounts {
  std::size_t fills_dropped = 0;
  std::size_t fills_in_part = 0;  // written only where not known to hold the colour
  std::size_t paths_from_coverage = 0;
  std::size_t texts_from_coverage = 0;
  std::size_t images_on_pixels = 0;
};

}  // namespace cg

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

// To be called before anything changes Cairo's transform or clip: gives the
// innermost saved state its deferred cairo_save, so that its restore brings
// them back.
void WillChangeCairoState(CGContext* c);

// Draws with the context's shadow; see Paint.
void PaintWithShadow(CGContext* c, const std::function<void(cairo_t*)>& draw);

// The Cairo operator of the context's blend mode.
cairo_operator_t BlendOperator(const CGContext* c);

// The redraw drawing through `c` has ended (its graphics context is no
// longer current): anything may draw into its surface from here on.
void EndRedraw(CGContext* c);

// Takes what drawing may have changed out of what the context knows of its
// pixels: `reach` when the caller knows it, otherwise all that the clip
// lets through.
void Touched(CGContext* c, const PixelBox* reach);

// Counts the same as drawn, for the owner (drawn_area.cpp).
void NoteDrawn(CGContext* c, const PixelBox* reach);

// The surface pixels that drawing within the user-space box [x0, x1) ×
// [y0, y1) can touch under the current transform, widened by `margin`
// pixels for antialiasing and hinting (drawn_area.cpp).
PixelBox UserBoxReach(CGContext* c, double x0, double y0, double x1, double y1, int margin);

// Paints through the context's blend mode and shadow. `draw` issues the
// Cairo painting calls (fill, stroke, show glyphs, paint) on the cairo_t it
// is given, whose current path and transform are those of the context; it
// may be called twice (once for the shadow's shape). Every draw sets the
// source and the settings it paints with, so without a shadow it runs on the
// context's own cairo_t directly, with no cairo_save around it. `reach`,
// when known, holds every pixel the drawing itself can touch.
template <class Draw>
void Paint(CGContext* c, const PixelBox* reach, Draw&& draw) {
  if (c->state.shadow.on) {
    Touched(c, nullptr);
    PaintWithShadow(c, draw);
    return;
  }
  Touched(c, reach);
  cairo_set_operator(c->cr.get(), BlendOperator(c));
  draw(c->cr.get());
  NewPath(c);
}

template <class Draw>
void Paint(CGContext* c, Draw&& draw) {
  Paint(c, nullptr, draw);
}

// Runs `body` with the current path set aside and puts it back afterwards,
// for operations that must not disturb it (rectangle fills, text). A path
// without a current point is empty, and then there is nothing to keep.
// The path comes back through a copy in user space, so Cairo's points may
// have moved by a rounding: the record still tells where the path is, but
// no longer exactly.
template <class Body>
void WithPathSetAside(CGContext* c, Body&& body) {
  cairo_t* cr = c->cr.get();
  if (!cairo_has_current_point(cr)) {
    body();
    NewPath(c);
    return;
  }
  const CairoPath saved(cairo_copy_path(cr));
  PathRecord record = std::move(c->path);
  NewPath(c);
  body();
  NewPath(c);
  cairo_append_path(cr, saved.get());
  c->path = std::move(record);
  c->path.exact = false;
  c->path.fixed.clear();
}

}  // namespace cg
