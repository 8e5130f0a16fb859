// The graphics state: what CGContextSaveGState pushes besides Cairo's own
// transform and clip, and the entries of the stack it is pushed on.
#pragma once

#include <cairo.h>

#include "cg/cg_context.h"
#include "cg/cg_font.h"

struct CGContext;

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
  // The clip of the frame being recorded (into its DisplayList::clips),
  // -1 for none; Cairo holds the clip itself too.
  int clip = -1;
};

// One entry of the state stack. Cairo's own state (transform and clip) is
// saved lazily: most saved states (a rectangle erased in its own colour)
// never touch either, and a cairo_save per entry would be most of their
// cost. `cairo_saved` tells whether the entry has its cairo_save yet.
struct SavedState {
  GState state;
  bool cairo_saved = false;
};

// Sets `color` as the source of `cr`.
void SetSource(cairo_t* cr, const Rgba& color);

// To be called before anything changes Cairo's transform or clip: gives the
// innermost saved state its deferred cairo_save, so that its restore brings
// them back.
void WillChangeCairoState(CGContext* c);

}  // namespace cg
