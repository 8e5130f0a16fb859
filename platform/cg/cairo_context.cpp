// Contexts over Cairo surfaces: creation, the base mapping of a flipped or
// unflipped user space, the fresh state of each redraw, and the frames.
#include <cairo.h>

#include <cmath>

#include "cg/cg_cairo_context.h"
#include "cg/context_internal.h"
#include "cg/display_list_internal.h"
#include "cg/graphics_state_internal.h"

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

// Every pixel of the surface of `c`.
cg::PixelBox SurfaceBounds(const CGContext* c) {
  cairo_surface_t* s = c->surface.get();
  if (cairo_surface_get_type(s) == CAIRO_SURFACE_TYPE_IMAGE) {
    return {0, 0, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)};
  }
  double sx = 1, sy = 1;
  cairo_surface_get_device_scale(s, &sx, &sy);
  return {0, 0, static_cast<int>(std::ceil(c->width * sx)),
          static_cast<int>(std::ceil(c->height * sy))};
}

// A fresh state; the frames start again only on a new surface.
void StartFresh(CGContext* c, bool new_surface) {
  c->cr.reset(cairo_create(c->surface.get()));
  c->state = cg::GState{};
  c->stack.clear();
  c->path.clear();
  if (new_surface) cg::ResetFrames(c, SurfaceBounds(c));
  ApplyBaseMapping(c);
}

}  // namespace

CGContextRef CGCairoContextCreate(cairo_surface_t* surface, CGFloat width_pts, CGFloat height_pts,
                                  bool flipped) {
  if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return nullptr;
  auto* c = new CGContext;
  c->surface.reset(cairo_surface_reference(surface));
  c->width = width_pts;
  c->height = height_pts;
  c->flipped = flipped;
  StartFresh(c, true);
  return c;
}

void CGCairoContextResetState(CGContextRef c, bool flipped) {
  if (!c) return;
  c->flipped = flipped;
  // A clip of the frame being recorded stays in its list; the fresh state
  // simply has none.
  StartFresh(c, false);
}

void CGCairoContextSetSurface(CGContextRef c, cairo_surface_t* surface, CGFloat width_pts,
                              CGFloat height_pts, bool flipped) {
  if (!c || !surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return;
  // The old drawing state goes before the surface it draws on.
  c->cr.reset();
  c->surface.reset(cairo_surface_reference(surface));
  c->width = width_pts;
  c->height = height_pts;
  c->flipped = flipped;
  StartFresh(c, true);
}

void CGCairoContextSetSoleWriter(CGContextRef c, bool sole) {
  if (!c) return;
  if (!sole) cg::EndFrame(c);
  c->sole_writer = sole;
}

void CGCairoContextBeginFrame(CGContextRef c) {
  if (!c || !c->sole_writer) return;
  cg::EndFrame(c);
  StartFresh(c, false);
  cg::StartFrame(c);
}

void CGCairoContextTakeDamage(CGContextRef c, PixelRegion& out) {
  out.clear();
  if (c) cg::TakeDamage(c, out);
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
