// The current path and the painting operations, with the blend mode and
// the shadow applied the same way to every kind of drawing.
#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "cg/cg_context.h"
#include "cg/context_internal.h"
#include "cg/display_list_internal.h"
#include "cg/graphics_state_internal.h"
#include "cg/painting_internal.h"
#include "cg/path_record_internal.h"
#include "cg/shadow_blur_internal.h"

namespace {

// Draws with a shadow. The shape is recorded on its own (no clip, normal
// compositing) in device pixels, rasterised over its ink extents widened by
// the blur's reach, its coverage blurred and painted in the shadow colour at
// the shadow's offset, and then the shape itself is composited on top, both
// through the blend mode and the clip in force.
void PaintWithShadow(cairo_t* cr, cairo_surface_t* surface, double width, double height,
                     const cg::Shadow& s, cairo_operator_t op,
                     const std::function<void(cairo_t*)>& draw) {
  double sx = 1, sy = 1;
  cairo_surface_get_device_scale(surface, &sx, &sy);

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
  const double target_w = std::ceil(width * sx), target_h = std::ceil(height * sy);
  const double left = std::max(std::floor(x0) - reach, std::min(0.0, -dx) - reach);
  const double top = std::max(std::floor(y0) - reach, std::min(0.0, -dy) - reach);
  const double right = std::min(std::ceil(x0 + w) + reach, target_w + std::max(0.0, -dx) + reach);
  const double bottom = std::min(std::ceil(y0 + h) + reach, target_h + std::max(0.0, -dy) + reach);
  if (w <= 0 || h <= 0 || right <= left || bottom <= top) return;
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
  cairo_set_operator(cr, op);
  cg::SetSource(cr, s.color);
  cairo_mask_surface(cr, mask.get(), left + dx, top + dy);
  cairo_set_source_surface(cr, shape.get(), left, top);
  cairo_paint(cr);
  cairo_restore(cr);
}

// The Cairo calls of each kind of item, on the current path of `cr`.
void DrawShape(cairo_t* cr, const cg::Item& item) {
  switch (item.kind) {
    case cg::ItemKind::kFill:
    case cg::ItemKind::kEvenOddFill:
      cg::SetSource(cr, item.fill);
      cairo_set_fill_rule(cr, item.kind == cg::ItemKind::kFill ? CAIRO_FILL_RULE_WINDING
                                                               : CAIRO_FILL_RULE_EVEN_ODD);
      cairo_fill(cr);
      return;
    case cg::ItemKind::kStroke:
      cg::SetSource(cr, item.stroke);
      cairo_set_line_width(cr, item.line_width);
      cairo_stroke(cr);
      return;
    case cg::ItemKind::kText:
      cairo_set_scaled_font(cr, item.content->font.get());
      if (item.text_mode == kCGTextFill) {
        cg::SetSource(cr, item.fill);
        cairo_show_glyphs(cr, item.content->glyphs.data(), static_cast<int>(item.content->glyphs.size()));
        return;
      }
      cairo_new_path(cr);
      cairo_glyph_path(cr, item.content->glyphs.data(), static_cast<int>(item.content->glyphs.size()));
      if (item.text_mode == kCGTextFillStroke) {
        cg::SetSource(cr, item.fill);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_fill_preserve(cr);
      }
      cg::SetSource(cr, item.stroke);
      cairo_set_line_width(cr, item.line_width);
      cairo_stroke(cr);
      return;
    case cg::ItemKind::kImage: {
      const CairoPattern pattern(cairo_pattern_create_for_surface(cg::ImageSurface(item.content->image.get())));
      cairo_pattern_set_matrix(pattern.get(), &item.content->to_image);
      // Padding keeps the edge pixels at full strength up to the rectangle's
      // edges instead of fading them into transparency.
      cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
      cairo_pattern_set_filter(pattern.get(),
                               item.content->interpolate ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
      cairo_set_source(cr, pattern.get());
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      cairo_fill(cr);
      return;
    }
    case cg::ItemKind::kPage:
      item.content->page(cr);
      return;
  }
}

void AddRectPath(CGContext* c, CGRect r) {
  // Traced as the platform does (origin, then along x), so a stroked
  // rectangle's corners are joined alike.
  cg::Box(c, r.x, r.y, r.x + r.width, r.y + r.height);
}

// Strokes or fills the current path.
void PaintPath(CGContext* c, cg::ItemKind kind) {
  cg::Item item = cg::ItemFor(c, kind);
  const cg::PixelBox reach = cg::PathReach(c, kind);
  cg::Submit(c, std::move(item), reach);
}

}  // namespace

cairo_operator_t cg::OperatorFor(CGBlendMode mode) {
  switch (mode) {
    case kCGBlendModeMultiply: return CAIRO_OPERATOR_MULTIPLY;
    case kCGBlendModeScreen: return CAIRO_OPERATOR_SCREEN;
    case kCGBlendModeXOR: return CAIRO_OPERATOR_XOR;
    default: return CAIRO_OPERATOR_OVER;
  }
}

void cg::DrawItem(cairo_t* cr, const Item& item, cairo_surface_t* surface, double width,
                  double height) {
  if (item.shadow.on) {
    PaintWithShadow(cr, surface, width, height, item.shadow, OperatorFor(item.blend),
                    [&](cairo_t* t) { DrawShape(t, item); });
  } else {
    cairo_set_operator(cr, OperatorFor(item.blend));
    DrawShape(cr, item);
  }
  cairo_new_path(cr);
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
  cg::PathToCairo(c);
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
  cg::PathToCairo(c);
  const CairoPath p(cairo_copy_path(c->cr.get()));
  return p->num_data == 0;
}

void CGContextFillPath(CGContextRef c) {
  if (c) PaintPath(c, cg::ItemKind::kFill);
}

void CGContextEOFillPath(CGContextRef c) {
  if (c) PaintPath(c, cg::ItemKind::kEvenOddFill);
}

void CGContextStrokePath(CGContextRef c) {
  if (c) PaintPath(c, cg::ItemKind::kStroke);
}

void CGContextFillRect(CGContextRef c, CGRect rect) {
  if (!c || cg::RecordBoxFill(c, rect.x, rect.y, rect.x + rect.width, rect.y + rect.height)) return;
  cg::WithPathSetAside(c, [&] {
    AddRectPath(c, rect);
    PaintPath(c, cg::ItemKind::kFill);
  });
}

void CGContextStrokeRect(CGContextRef c, CGRect rect) {
  if (!c) return;
  cg::WithPathSetAside(c, [&] {
    AddRectPath(c, rect);
    PaintPath(c, cg::ItemKind::kStroke);
  });
}

void CGContextClipToRect(CGContextRef c, CGRect rect) {
  if (!c) return;
  cg::WithPathSetAside(c, [&] {
    cg::Rectangle(c, rect.x, rect.y, rect.width, rect.height);
    cg::ClipToPath(c);
  });
}

void CGContextClip(CGContextRef c) {
  if (c) cg::ClipToPath(c);
}
