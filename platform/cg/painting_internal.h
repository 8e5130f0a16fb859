// The one way everything is painted: an item of the display list drawn
// through its blend mode and shadow, whether at once or in a replay, and
// the current path set aside for operations that must leave it alone.
#pragma once

#include <cairo.h>

#include <functional>
#include <utility>

#include "cg/context_internal.h"
#include "cg/display_list_internal.h"
#include "cg/path_record_internal.h"
#include "handles/cairo_handles.h"

namespace cg {

// The Cairo operator of a blend mode (normal, multiply, screen, XOR; the
// others are never set).
cairo_operator_t OperatorFor(CGBlendMode mode);

// Draws `item` on `cr`, whose current path, transform and clip are the
// item's, through its blend mode and shadow, over `surface` whose user
// space is `width` × `height` points. The current path is empty after.
void DrawItem(cairo_t* cr, const Item& item, cairo_surface_t* surface, double width,
              double height);

// Runs `body` with the current path set aside and puts it back afterwards,
// for operations that must not disturb it (rectangle fills, text). A path
// without a current point is empty, and then there is nothing to keep.
// The path comes back through a copy in user space, as Cairo gives it, so
// its points may have moved by a rounding; the record follows it.
template <class Body>
void WithPathSetAside(CGContext* c, Body&& body) {
  if (c->path.empty()) {
    body();
    NewPath(c);
    return;
  }
  PathToCairo(c);
  cairo_t* cr = c->cr.get();
  const CairoPath saved(cairo_copy_path(cr));
  NewPath(c);
  body();
  NewPath(c);
  AppendPath(c, saved.get());
}

}  // namespace cg
