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

struct CGContext : NSObject {
  CairoSurface surface;
  CairoContext cr;
  CGFloat width = 0, height = 0;  // user space of the base mapping, in points
  bool flipped = false;
  cg::GState state;
  std::vector<cg::SavedState> stack;
  cg::ScaledFontCache scaled_font;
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

// Paints through the context's blend mode and shadow. `draw` issues the
// Cairo painting calls (fill, stroke, show glyphs, paint) on the cairo_t it
// is given, whose current path and transform are those of the context; it
// may be called twice (once for the shadow's shape). Every draw sets the
// source and the settings it paints with, so without a shadow it runs on the
// context's own cairo_t directly, with no cairo_save around it.
template <class Draw>
void Paint(CGContext* c, Draw&& draw) {
  if (c->state.shadow.on) {
    PaintWithShadow(c, draw);
    return;
  }
  cairo_set_operator(c->cr.get(), BlendOperator(c));
  draw(c->cr.get());
  cairo_new_path(c->cr.get());
}

// Runs `body` with the current path set aside and puts it back afterwards,
// for operations that must not disturb it (rectangle fills, text). A path
// without a current point is empty, and then there is nothing to keep.
template <class Body>
void WithPathSetAside(cairo_t* cr, Body&& body) {
  if (!cairo_has_current_point(cr)) {
    body();
    cairo_new_path(cr);
    return;
  }
  const CairoPath saved(cairo_copy_path(cr));
  cairo_new_path(cr);
  body();
  cairo_new_path(cr);
  cairo_append_path(cr, saved.get());
}

}  // namespace cg
