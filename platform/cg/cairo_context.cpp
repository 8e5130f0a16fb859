// Contexts over Cairo surfaces: creation, the base mapping of a flipped or
// unflipped user space, and the fresh state of each redraw.
#include <cairo.h>

#include "cg/cg_cairo_context.h"
#include "cg/context_internal.h"
#include "cg/graphics_state_internal.h"
#include "cg/surface_pixels_internal.h"
#include "cg/uniform_area_internal.h"

namespace {

// The transform from user space to the surface for the identity CTM.
// Unflipped: origin at the bottom left, y up.
void ApplyBaseMapping(CGContext* c) {
  cairo_identity_matrix(c->cr.get());
  if (!c->flipped) {
    cairo_translate(c->cr.get(), 0, c->height);
    cairo_scale(c->cr.get(), 1, -1);
  }
}

// A fresh state; what is known of the pixels stays only for a surface drawn
// through this context alone, and only while it is the same surface.
void StartFresh(CGContext* c, bool new_surface) {
  c->cr.reset(cairo_create(c->surface.get()));
  c->state = cg::GState{};
  c->stack.clear();
  c->path.clear();
  if (new_surface || !c->sole_writer || !c->uniform.active()) c->uniform.start(c->pixels.bounds);
  if (new_surface) c->drawn.reset(c->pixels.bounds);
  ApplyBaseMapping(c);
}

}  // namespace

CGContextRef CGCairoContextCreate(cairo_surface_t* surface, CGFloat width_pts, CGFloat height_pts,
                                  bool flipped) {
  if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return nullptr;
  auto* c = new CGContext;
  c->surface.reset(cairo_surface_reference(surface));
  c->pixels = cg::PixelsOf(surface);
  c->width = width_pts;
  c->height = height_pts;
  c->flipped = flipped;
  StartFresh(c, true);
  return c;
}

void CGCairoContextResetState(CGContextRef c, bool flipped) {
  if (!c) return;
  c->flipped = flipped;
  StartFresh(c, false);
}

void CGCairoContextSetSurface(CGContextRef c, cairo_surface_t* surface, CGFloat width_pts,
                              CGFloat height_pts, bool flipped) {
  if (!c || !surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return;
  // The old drawing state goes before the surface it draws on.
  c->cr.reset();
  c->surface.reset(cairo_surface_reference(surface));
  c->pixels = cg::PixelsOf(surface);
  c->width = width_pts;
  c->height = height_pts;
  c->flipped = flipped;
  StartFresh(c, true);
}

void CGCairoContextSetSoleWriter(CGContextRef c, bool sole) {
  if (!c) return;
  c->sole_writer = sole;
  if (!sole) c->uniform.forget();
}

void cg::EndRedraw(CGContext* c) {
  if (!c->sole_writer) c->uniform.stop();
}

cairo_surface_t* CGCairoContextGetSurface(CGContextRef c) { return c ? c->surface.get() : nullptr; }

bool CGCairoContextIsFlipped(CGContextRef c) { return c && c->flipped; }

CGContextRef CGContextRetain(CGContextRef c) {
  if (c) c->retain();
  return c;
}

void CGContextRelease(CGContextRef c) {
  if (c) c->release();
}
