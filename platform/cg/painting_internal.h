// The one way everything is painted: through the context's blend mode and
// shadow, with what the drawing may change taken out of what the context
// knows of its pixels, and with the current path set aside for operations
// that must leave it alone.
#pragma once

#include <cairo.h>

#include <functional>
#include <utility>

#include "cg/context_internal.h"
#include "cg/path_record_internal.h"
#include "cg/pixel_box_internal.h"
#include "handles/cairo_handles.h"

namespace cg {

// Draws with the context's shadow; see Paint.
void PaintWithShadow(CGContext* c, const std::function<void(cairo_t*)>& draw);

// The Cairo operator of the context's blend mode.
cairo_operator_t BlendOperator(const CGContext* c);

// Takes what drawing may have changed out of what the context knows of its
// pixels: `reach` when the caller knows it, otherwise all that the clip
// lets through.
void Touched(CGContext* c, const PixelBox* reach);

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
