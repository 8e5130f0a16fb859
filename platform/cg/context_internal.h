// The context's own record, shared by the files that implement its
// operations (state, painting, text, images, PDF pages).
#pragma once

#include <cairo.h>

#include <functional>
#include <vector>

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
};

// Sets `color` as the source of `cr`.
void SetSource(cairo_t* cr, const Rgba& color);

}  // namespace cg

struct CGContext : NSObject {
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  CGFloat width = 0, height = 0;  // user space of the base mapping, in points
  bool flipped = false;
  cg::GState state;
  std::vector<cg::GState> stack;

  ~CGContext() override;
};

namespace cg {

// Paints through the context's blend mode and shadow. `draw` issues the
// Cairo painting calls (fill, stroke, show glyphs, paint) on the cairo_t it
// is given, whose current path and transform are those of the context; it
// may be called twice (once for the shadow's shape).
void Paint(CGContext* c, const std::function<void(cairo_t*)>& draw);

// Runs `body` with the current path set aside and puts it back afterwards,
// for operations that must not disturb it (rectangle fills, text).
void WithPathSetAside(cairo_t* cr, const std::function<void()>& body);

}  // namespace cg
