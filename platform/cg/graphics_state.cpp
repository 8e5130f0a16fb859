// The graphics state: its stack, colours, line width, blend mode, shadow
// and the current transform.
#include <cairo.h>

#include <algorithm>

#include "cg/cg_context.h"
#include "cg/context_internal.h"
#include "cg/graphics_state_internal.h"

namespace {

CGFloat Clamp01(CGFloat v) {
  // NaN becomes 0, so a bad component cannot poison the Cairo source.
  if (!(v > 0)) return 0;
  return std::min<CGFloat>(v, 1);
}

cg::Rgba MakeRgba(CGFloat r, CGFloat g, CGFloat b, CGFloat a) {
  return {Clamp01(r), Clamp01(g), Clamp01(b), Clamp01(a)};
}

// The transform from the base mapping (flipped or not) to the CTM's user
// space, i.e. the CTM as callers see it.
cairo_matrix_t BaseMatrix(const CGContext* c) {
  cairo_matrix_t m;
  if (c->flipped) {
    cairo_matrix_init_identity(&m);
  } else {
    cairo_matrix_init(&m, 1, 0, 0, -1, 0, c->height);
  }
  return m;
}

}  // namespace

void cg::SetSource(cairo_t* cr, const Rgba& color) {
  cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
}

void cg::WillChangeCairoState(CGContext* c) {
  // Only the innermost entry can lack its cairo_save: any change made while
  // it was outermost gave it one. Entries below an unsaved one saw the
  // same transform and clip, which its restore (or its absence) keeps.
  if (c->stack.empty() || c->stack.back().cairo_saved) return;
  cairo_save(c->cr.get());
  c->stack.back().cairo_saved = true;
}

void CGContextSaveGState(CGContextRef c) {
  if (!c) return;
  c->stack.push_back({c->state, false});
}

void CGContextRestoreGState(CGContextRef c) {
  if (!c || c->stack.empty()) return;
  const bool cairo_saved = c->stack.back().cairo_saved;
  c->state = c->stack.back().state;
  c->stack.pop_back();
  // Cairo's saved state holds no path, so the current path survives the
  // restore, as it does on the platform.
  if (cairo_saved) cairo_restore(c->cr.get());
}

void CGContextSetRGBFillColor(CGContextRef c, CGFloat red, CGFloat green, CGFloat blue,
                              CGFloat alpha) {
  if (c) c->state.fill = MakeRgba(red, green, blue, alpha);
}

void CGContextSetRGBStrokeColor(CGContextRef c, CGFloat red, CGFloat green, CGFloat blue,
                                CGFloat alpha) {
  if (c) c->state.stroke = MakeRgba(red, green, blue, alpha);
}

void CGContextSetFillColorWithColor(CGContextRef c, CGColorRef color) {
  const CGFloat* k = CGColorGetComponents(color);
  if (c && k) c->state.fill = MakeRgba(k[0], k[1], k[2], k[3]);
}

void CGContextSetStrokeColorWithColor(CGContextRef c, CGColorRef color) {
  const CGFloat* k = CGColorGetComponents(color);
  if (c && k) c->state.stroke = MakeRgba(k[0], k[1], k[2], k[3]);
}

void CGContextSetLineWidth(CGContextRef c, CGFloat width) {
  if (c && width >= 0) c->state.line_width = width;
}

void CGContextSetBlendMode(CGContextRef c, CGBlendMode mode) {
  if (!c) return;
  switch (mode) {
    case kCGBlendModeNormal:
    case kCGBlendModeMultiply:
    case kCGBlendModeScreen:
    case kCGBlendModeXOR:
      c->state.blend = mode;
      break;
    default:
      break;
  }
}

void CGContextSetShadowWithColor(CGContextRef c, CGSize offset, CGFloat blur, CGColorRef color) {
  if (!c) return;
  const CGFloat* k = CGColorGetComponents(color);
  cg::Shadow s;
  if (k) {
    s.on = true;
    s.offset = offset;
    s.blur = blur > 0 ? blur : 0;
    s.color = MakeRgba(k[0], k[1], k[2], k[3]);
    if (s.color.a == 0) s.on = false;
  }
  c->state.shadow = s;
}

void CGContextSetShadow(CGContextRef c, CGSize offset, CGFloat blur) {
  if (!c) return;
  cg::Shadow s;
  s.on = true;
  s.offset = offset;
  s.blur = blur > 0 ? blur : 0;
  s.color = {0, 0, 0, CGFloat(1) / 3};
  c->state.shadow = s;
}

void CGContextTranslateCTM(CGContextRef c, CGFloat tx, CGFloat ty) {
  if (!c) return;
  cg::WillChangeCairoState(c);
  cairo_translate(c->cr.get(), tx, ty);
}

void CGContextScaleCTM(CGContextRef c, CGFloat sx, CGFloat sy) {
  // A zero scale would put Cairo into a sticky error state and end all
  // drawing into the context; the platform simply draws nothing afterwards,
  // so an uninvertible transform is refused instead.
  if (!c || sx == 0 || sy == 0) return;
  cg::WillChangeCairoState(c);
  cairo_scale(c->cr.get(), sx, sy);
}

void CGContextRotateCTM(CGContextRef c, CGFloat radians) {
  if (!c) return;
  cg::WillChangeCairoState(c);
  cairo_rotate(c->cr.get(), radians);
}

void CGContextConcatCTM(CGContextRef c, CGAffineTransform t) {
  if (!c) return;
  cairo_matrix_t m;
  cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
  if (cairo_matrix_invert(&m) != CAIRO_STATUS_SUCCESS) return;
  cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
  cg::WillChangeCairoState(c);
  cairo_transform(c->cr.get(), &m);
}

CGAffineTransform CGContextGetCTM(CGContextRef c) {
  if (!c) return {0, 0, 0, 0, 0, 0};
  cairo_matrix_t ctm, base = BaseMatrix(c), base_inv;
  cairo_get_matrix(c->cr.get(), &ctm);
  base_inv = base;
  cairo_matrix_invert(&base_inv);
  // ctm = user→device = (user→base) then (base→device); take off base→device.
  cairo_matrix_t user;
  cairo_matrix_multiply(&user, &ctm, &base_inv);
  return {static_cast<CGFloat>(user.xx), static_cast<CGFloat>(user.yx),
          static_cast<CGFloat>(user.xy), static_cast<CGFloat>(user.yy),
          static_cast<CGFloat>(user.x0), static_cast<CGFloat>(user.y0)};
}
