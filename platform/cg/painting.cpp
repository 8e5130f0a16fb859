// The current path and the painting operations, with the blend mode and
// the shadow applied the same way to every kind of drawing.
#include <cairo.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "cg/cg_context.h"
#include "cg/context_internal.h"
#include "cg/coverage_cache_internal.h"
#include "cg/drawn_area_internal.h"
#include "cg/graphics_state_internal.h"
#include "cg/painting_internal.h"
#include "cg/path_record_internal.h"
#include "cg/shadow_blur_internal.h"
#include "cg/surface_pixels_internal.h"
#include "cg/uniform_area_internal.h"

namespace {

cairo_operator_t OperatorFor(CGBlendMode mode) {
  switch (mode) {
    case kCGBlendModeMultiply: return CAIRO_OPERATOR_MULTIPLY;
    case kCGBlendModeScreen: return CAIRO_OPERATOR_SCREEN;
    case kCGBlendModeXOR: return CAIRO_OPERATOR_XOR;
    default: return CAIRO_OPERATOR_OVER;
  }
}

// Draws with a shadow. The shape is recorded on its own (no clip, normal
// compositing) in device pixels, rasterised over its ink extents widened by
// the blur's reach, its coverage blurred and painted in the shadow colour at
// the shadow's offset, and then the shape itself is composited on top, both
// through the blend mode and the clip in force.
}  // namespace

void cg::PaintWithShadow(CGContext* c, const std::function<void(cairo_t*)>& draw) {
  cairo_t* cr = c->cr.get();
  const cg::Shadow& s = c->state.shadow;
  double sx = 1, sy = 1;
  cairo_surface_get_device_scale(c->surface.get(), &sx, &sy);

  const CairoSurface recording(
      cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr));
  {
    const CairoContext rc(cairo_create(recording.get()));
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    cairo_scale(rc.get(), sx, sy);
    cairo_transform(rc.get(), &m);
    const CairoPath path(cairo_copy_path(cr));
    cairo_append_path(rc.get(), path.get());
    draw(rc.get());
  }

  double x0, y0, w, h;
  cairo_recording_surface_ink_extents(recording.get(), &x0, &y0, &w, &h);
  // The offset is measured in base space with y up, whatever the flip.
  const double dx = s.offset.width * sx, dy = -s.offset.height * sy;
  const double blur_px = s.blur * sx;
  const int reach = cg::BlurReach(blur_px) + 1;
  // Only what can reach the target matters: the shape's pixels, and those
  // whose shadow lands on the surface.
  const double target_w = std::ceil(c->width * sx), target_h = std::ceil(c->height * sy);
  const double left = std::max(std::floor(x0) - reach, std::min(0.0, -dx) - reach);
  const double top = std::max(std::floor(y0) - reach, std::min(0.0, -dy) - reach);
  const double right = std::min(std::ceil(x0 + w) + reach, target_w + std::max(0.0, -dx) + reach);
  const double bottom = std::min(std::ceil(y0 + h) + reach, target_h + std::max(0.0, -dy) + reach);
  if (w <= 0 || h <= 0 || right <= left || bottom <= top) {
    cg::NewPath(c);
    return;
  }
  const int iw = static_cast<int>(right - left), ih = static_cast<int>(bottom - top);

  const CairoSurface shape(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, iw, ih));
  {
    const CairoContext sc(cairo_create(shape.get()));
    cairo_set_source_surface(sc.get(), recording.get(), -left, -top);
    cairo_paint(sc.get());
  }

  // The coverage of the shape, blurred.
  const CairoSurface mask(cairo_image_surface_create(CAIRO_FORMAT_A8, iw, ih));
  {
    const CairoContext mc(cairo_create(mask.get()));
    cairo_set_source_surface(mc.get(), shape.get(), 0, 0);
    cairo_set_operator(mc.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(mc.get());
  }
  cg::BlurAlpha(mask.get(), blur_px);

  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_scale(cr, 1 / sx, 1 / sy);  // units of device pixels
  cairo_set_operator(cr, OperatorFor(c->state.blend));
  cg::SetSource(cr, s.color);
  cairo_mask_surface(cr, mask.get(), left + dx, top + dy);
  cairo_set_source_surface(cr, shape.get(), left, top);
  cairo_paint(cr);
  cairo_restore(cr);
  cg::NewPath(c);
}

namespace {

// Strokes the current path of `cr` with the context's stroke settings.
void StrokeCurrentPath(cairo_t* cr, const cg::GState& st) {
  cg::SetSource(cr, st.stroke);
  cairo_set_line_width(cr, st.line_width);
  cairo_stroke(cr);
}

void FillCurrentPath(cairo_t* cr, const cg::GState& st, cairo_fill_rule_t rule) {
  cg::SetSource(cr, st.fill);
  cairo_set_fill_rule(cr, rule);
  cairo_fill(cr);
}

// The box of surface pixels that `rect` covers, when its edges fall on
// whole pixels under a transform without turns or shears.
bool RectPixels(const CGContext* c, CGRect rect, cg::PixelBox* box) {
  cairo_matrix_t m;
  cairo_get_matrix(c->cr.get(), &m);
  if (m.xy != 0 || m.yx != 0) return false;
  double sx = 1, sy = 1, ox = 0, oy = 0;
  cairo_surface_get_device_scale(c->surface.get(), &sx, &sy);
  cairo_surface_get_device_offset(c->surface.get(), &ox, &oy);
  if (ox != 0 || oy != 0) return false;
  double x0 = (m.xx * rect.x + m.x0) * sx, x1 = (m.xx * (double(rect.x) + rect.width) + m.x0) * sx;
  double y0 = (m.yy * rect.y + m.y0) * sy, y1 = (m.yy * (double(rect.y) + rect.height) + m.y0) * sy;
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);
  // Whole numbers of modest size, tested by converting them.
  constexpr double kFar = 1 << 24;
  if (!(x0 >= -kFar && y0 >= -kFar && x1 <= kFar && y1 <= kFar)) return false;
  *box = {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1)};
  return box->x0 == x0 && box->y0 == y0 && box->x1 == x1 && box->y1 == y1;
}

// Fills `rect` by writing its pixels, when that is all Cairo would do: an
// opaque colour, normal blending and no shadow (so every covered pixel
// simply becomes the colour), a box on whole pixels and a clip that is a
// box too. The result is the same pixels without building a path and
// going through Cairo's compositor, which costs several times the fill of
// a small cell; and a fill of pixels known to hold the colour already is
// not written at all. Returns false when the fill must take Cairo's way.
bool FillRectOnPixels(CGContext* c, CGRect rect) {
  const cg::GState& st = c->state;
  if (st.shadow.on || st.blend != kCGBlendModeNormal || st.fill.a != 1 || !st.clip_is_box) {
    return false;
  }
  const cg::SurfacePixels* target = cg::WritableSurface(c);
  cg::PixelBox box;
  if (!target || !RectPixels(c, rect, &box)) return false;
  box = box.intersect(target->bounds).intersect({st.clip_x0, st.clip_y0, st.clip_x1, st.clip_y1});
  if (box.empty()) return true;  // nothing of it is visible
  const std::uint32_t pixel = cg::PixelFor(st.fill);
  if (c->uniform.holds(box, pixel)) {
    ++c->taken.fills_dropped;
    return true;
  }
  cg::BeginDirectWrite(c);
  // Written only where the pixels may not hold the colour yet (a window's
  // background fill over the last frame: where that frame drew).
  long written = 0;
  c->uniform.for_each_unknown(box, pixel, [&](const cg::PixelBox& part) {
    written += long{part.width()} * part.height();
    // The same fill Cairo itself ends in.
    if (!pixman_fill(target->data, target->stride, 32, part.x0, part.y0, part.width(),
                     part.height(), pixel)) {
      for (int y = part.y0; y < part.y1; ++y) {
        std::fill_n(target->data + std::ptrdiff_t(y) * target->stride + part.x0, part.width(),
                    pixel);
      }
    }
    c->drawn.add(part);
  });
  // Cairo is told once; only what was written counts as drawn.
  cairo_surface_mark_dirty_rectangle(c->surface.get(), box.x0, box.y0, box.width(), box.height());
  if (written < long{box.width()} * box.height()) ++c->taken.fills_in_part;
  c->uniform.filled(box, pixel);
  return true;
}

// Strokes or fills the current path: from the coverage cache when it has
// the path, otherwise by Cairo.
void PaintPath(CGContext* c, cg::PathPaint how) {
  const cg::GState st = c->state;
  const cg::Rgba& color = how == cg::PathPaint::kStroke ? st.stroke : st.fill;
  if (std::optional<cg::PixelBox> touched = c->coverage.draw(c, how, color)) {
    ++c->taken.paths_from_coverage;
    c->uniform.touched(*touched);  // counted as drawn by the direct write
    cg::NewPath(c);
    return;
  }
  const std::optional<cg::PixelBox> reach = cg::PaintReach(c, how);
  cg::Paint(c, reach ? &*reach : nullptr, [&](cairo_t* cr) {
    switch (how) {
      case cg::PathPaint::kStroke: StrokeCurrentPath(cr, st); break;
      case cg::PathPaint::kFillWinding: FillCurrentPath(cr, st, CAIRO_FILL_RULE_WINDING); break;
      case cg::PathPaint::kFillEvenOdd: FillCurrentPath(cr, st, CAIRO_FILL_RULE_EVEN_ODD); break;
    }
  });
}

void AddRectPath(CGContext* c, CGRect r) {
  // Traced as the platform does (origin, then along x), so a stroked
  // rectangle's corners are joined alike.
  cg::MoveTo(c, r.x, r.y);
  cg::LineTo(c, r.x + r.width, r.y);
  cg::LineTo(c, r.x + r.width, r.y + r.height);
  cg::LineTo(c, r.x, r.y + r.height);
  cg::ClosePath(c);
}

}  // namespace

cairo_operator_t cg::BlendOperator(const CGContext* c) { return OperatorFor(c->state.blend); }

void cg::Touched(CGContext* c, const PixelBox* reach) {
  NoteDrawn(c, reach);
  const GState& st = c->state;
  if (reach) {
    c->uniform.touched(*reach);
  } else if (st.clip_is_box) {
    c->uniform.touched({st.clip_x0, st.clip_y0, st.clip_x1, st.clip_y1});
  } else {
    c->uniform.forget();
  }
}

void CGContextBeginPath(CGContextRef c) {
  if (c) cg::NewPath(c);
}

void CGContextMoveToPoint(CGContextRef c, CGFloat x, CGFloat y) {
  if (c) cg::MoveTo(c, x, y);
}

void CGContextAddLineToPoint(CGContextRef c, CGFloat x, CGFloat y) {
  if (c) cg::LineTo(c, x, y);
}

void CGContextAddQuadCurveToPoint(CGContextRef c, CGFloat cpx, CGFloat cpy, CGFloat x,
                                  CGFloat y) {
  if (!c) return;
  double x0 = cpx, y0 = cpy;
  if (cairo_has_current_point(c->cr.get())) cairo_get_current_point(c->cr.get(), &x0, &y0);
  // A quadratic curve is the cubic whose control points lie two thirds of
  // the way from each end to the quadratic's control point.
  cg::CurveTo(c, x0 + 2.0 / 3 * (cpx - x0), y0 + 2.0 / 3 * (cpy - y0), x + 2.0 / 3 * (cpx - x),
              y + 2.0 / 3 * (cpy - y), x, y);
}

void CGContextAddCurveToPoint(CGContextRef c, CGFloat cp1x, CGFloat cp1y, CGFloat cp2x,
                              CGFloat cp2y, CGFloat x, CGFloat y) {
  if (c) cg::CurveTo(c, cp1x, cp1y, cp2x, cp2y, x, y);
}

void CGContextClosePath(CGContextRef c) {
  if (c) cg::ClosePath(c);
}

void CGContextAddRect(CGContextRef c, CGRect rect) {
  if (c) AddRectPath(c, rect);
}

bool CGContextIsPathEmpty(CGContextRef c) {
  if (!c) return true;
  const CairoPath p(cairo_copy_path(c->cr.get()));
  return p->num_data == 0;
}

void CGContextFillPath(CGContextRef c) {
  if (c) PaintPath(c, cg::PathPaint::kFillWinding);
}

void CGContextEOFillPath(CGContextRef c) {
  if (c) PaintPath(c, cg::PathPaint::kFillEvenOdd);
}

void CGContextStrokePath(CGContextRef c) {
  if (c) PaintPath(c, cg::PathPaint::kStroke);
}

void CGContextFillRect(CGContextRef c, CGRect rect) {
  if (!c || FillRectOnPixels(c, rect)) return;
  cg::WithPathSetAside(c, [&] {
    AddRectPath(c, rect);
    PaintPath(c, cg::PathPaint::kFillWinding);
  });
}

void CGContextStrokeRect(CGContextRef c, CGRect rect) {
  if (!c) return;
  cg::WithPathSetAside(c, [&] {
    AddRectPath(c, rect);
    PaintPath(c, cg::PathPaint::kStroke);
  });
}

void CGContextClipToRect(CGContextRef c, CGRect rect) {
  if (!c) return;
  cg::WillChangeCairoState(c);
  cg::GState& st = c->state;
  cg::PixelBox box;
  if (st.clip_is_box && RectPixels(c, rect, &box)) {
    st.clip_x0 = std::max(st.clip_x0, box.x0);
    st.clip_y0 = std::max(st.clip_y0, box.y0);
    st.clip_x1 = std::min(st.clip_x1, box.x1);
    st.clip_y1 = std::min(st.clip_y1, box.y1);
  } else {
    st.clip_is_box = false;
  }
  cg::WithPathSetAside(c, [&] {
    cairo_rectangle(c->cr.get(), rect.x, rect.y, rect.width, rect.height);
    cairo_set_fill_rule(c->cr.get(), CAIRO_FILL_RULE_WINDING);
    cairo_clip(c->cr.get());
  });
}

void CGContextClip(CGContextRef c) {
  if (!c) return;
  cg::WillChangeCairoState(c);
  c->state.clip_is_box = false;
  cairo_set_fill_rule(c->cr.get(), CAIRO_FILL_RULE_WINDING);
  cairo_clip(c->cr.get());
  c->path.clear();
}
