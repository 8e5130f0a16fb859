// The current path and the painting operations, with the blend mode and
// the shadow applied the same way to every kind of drawing.
#include <cairo.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "cg/cg_context.h"
#include "cg/context_internal.h"
#include "cg/shadow_blur_internal.h"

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
    cairo_new_path(cr);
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
  cairo_new_path(cr);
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
bool PixelBox(const CGContext* c, CGRect rect, int box[4]) {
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
  for (double v : {x0, y0, x1, y1}) {
    if (!(std::floor(v) == v) || std::fabs(v) > 1 << 24) return false;
  }
  box[0] = static_cast<int>(x0);
  box[1] = static_cast<int>(y0);
  box[2] = static_cast<int>(x1);
  box[3] = static_cast<int>(y1);
  return true;
}

// The pixel Cairo writes for an opaque colour, found by letting Cairo paint
// one and kept for the next fill in the same colour (erasing is always in
// the one back colour).
std::uint32_t OpaquePixel(const cg::Rgba& color) {
  static cg::Rgba last{-1, -1, -1, -1};
  static std::uint32_t pixel = 0;
  if (color.r == last.r && color.g == last.g && color.b == last.b && color.a == last.a) {
    return pixel;
  }
  const CairoSurface one(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1));
  {
    const CairoContext cr(cairo_create(one.get()));
    cg::SetSource(cr.get(), color);
    cairo_paint(cr.get());
  }
  cairo_surface_flush(one.get());
  pixel = *reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(one.get()));
  last = color;
  return pixel;
}

// Fills `rect` by writing its pixels, when that is all Cairo would do: an
// opaque colour, normal blending and no shadow (so every covered pixel
// simply becomes the colour), a box on whole pixels and a clip that is a
// box too. The result is the same pixels without building a path and
// going through Cairo's compositor, which costs several times the fill of
// a small cell. Returns false when the fill must take Cairo's way.
bool FillRectOnPixels(CGContext* c, CGRect rect) {
  const cg::GState& st = c->state;
  if (st.shadow.on || st.blend != kCGBlendModeNormal || st.fill.a != 1 || !st.clip_is_box) {
    return false;
  }
  if (cairo_status(c->cr.get()) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_get_type(c->surface.get()) != CAIRO_SURFACE_TYPE_IMAGE ||
      cairo_image_surface_get_format(c->surface.get()) != CAIRO_FORMAT_ARGB32) {
    return false;
  }
  int box[4];
  if (!PixelBox(c, rect, box)) return false;
  const int x0 = std::max({box[0], st.clip_x0, 0});
  const int y0 = std::max({box[1], st.clip_y0, 0});
  const int x1 = std::min({box[2], st.clip_x1, cairo_image_surface_get_width(c->surface.get())});
  const int y1 = std::min({box[3], st.clip_y1, cairo_image_surface_get_height(c->surface.get())});
  if (x1 <= x0 || y1 <= y0) return true;  // nothing of it is visible
  const std::uint32_t pixel = OpaquePixel(st.fill);
  cairo_surface_flush(c->surface.get());
  auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(c->surface.get()));
  const int stride = cairo_image_surface_get_stride(c->surface.get()) / 4;
  // The same fill Cairo itself ends in.
  if (!pixman_fill(data, stride, 32, x0, y0, x1 - x0, y1 - y0, pixel)) {
    for (int y = y0; y < y1; ++y) std::fill_n(data + std::ptrdiff_t(y) * stride + x0, x1 - x0, pixel);
  }
  // In surface pixels, which is what Cairo takes here.
  cairo_surface_mark_dirty_rectangle(c->surface.get(), x0, y0, x1 - x0, y1 - y0);
  return true;
}

void AddRectPath(cairo_t* cr, CGRect r) {
  // Traced as the platform does (origin, then along x), so a stroked
  // rectangle's corners are joined alike.
  cairo_move_to(cr, r.x, r.y);
  cairo_line_to(cr, r.x + r.width, r.y);
  cairo_line_to(cr, r.x + r.width, r.y + r.height);
  cairo_line_to(cr, r.x, r.y + r.height);
  cairo_close_path(cr);
}

}  // namespace

cairo_operator_t cg::BlendOperator(const CGContext* c) { return OperatorFor(c->state.blend); }

void CGContextBeginPath(CGContextRef c) {
  if (c) cairo_new_path(c->cr.get());
}

void CGContextMoveToPoint(CGContextRef c, CGFloat x, CGFloat y) {
  if (c) cairo_move_to(c->cr.get(), x, y);
}

void CGContextAddLineToPoint(CGContextRef c, CGFloat x, CGFloat y) {
  if (c) cairo_line_to(c->cr.get(), x, y);
}

void CGContextAddQuadCurveToPoint(CGContextRef c, CGFloat cpx, CGFloat cpy, CGFloat x,
                                  CGFloat y) {
  if (!c) return;
  double x0 = cpx, y0 = cpy;
  if (cairo_has_current_point(c->cr.get())) cairo_get_current_point(c->cr.get(), &x0, &y0);
  // A quadratic curve is the cubic whose control points lie two thirds of
  // the way from each end to the quadratic's control point.
  cairo_curve_to(c->cr.get(), x0 + 2.0 / 3 * (cpx - x0), y0 + 2.0 / 3 * (cpy - y0),
                 x + 2.0 / 3 * (cpx - x), y + 2.0 / 3 * (cpy - y), x, y);
}

void CGContextAddCurveToPoint(CGContextRef c, CGFloat cp1x, CGFloat cp1y, CGFloat cp2x,
                              CGFloat cp2y, CGFloat x, CGFloat y) {
  if (c) cairo_curve_to(c->cr.get(), cp1x, cp1y, cp2x, cp2y, x, y);
}

void CGContextClosePath(CGContextRef c) {
  if (c) cairo_close_path(c->cr.get());
}

void CGContextAddRect(CGContextRef c, CGRect rect) {
  if (c) AddRectPath(c->cr.get(), rect);
}

bool CGContextIsPathEmpty(CGContextRef c) {
  if (!c) return true;
  const CairoPath p(cairo_copy_path(c->cr.get()));
  return p->num_data == 0;
}

void CGContextFillPath(CGContextRef c) {
  if (!c) return;
  const cg::GState st = c->state;
  cg::Paint(c, [&](cairo_t* cr) { FillCurrentPath(cr, st, CAIRO_FILL_RULE_WINDING); });
}

void CGContextEOFillPath(CGContextRef c) {
  if (!c) return;
  const cg::GState st = c->state;
  cg::Paint(c, [&](cairo_t* cr) { FillCurrentPath(cr, st, CAIRO_FILL_RULE_EVEN_ODD); });
}

void CGContextStrokePath(CGContextRef c) {
  if (!c) return;
  const cg::GState st = c->state;
  cg::Paint(c, [&](cairo_t* cr) { StrokeCurrentPath(cr, st); });
}

void CGContextFillRect(CGContextRef c, CGRect rect) {
  if (!c || FillRectOnPixels(c, rect)) return;
  const cg::GState st = c->state;
  cg::WithPathSetAside(c->cr.get(), [&] {
    AddRectPath(c->cr.get(), rect);
    cg::Paint(c, [&](cairo_t* cr) { FillCurrentPath(cr, st, CAIRO_FILL_RULE_WINDING); });
  });
}

void CGContextStrokeRect(CGContextRef c, CGRect rect) {
  if (!c) return;
  const cg::GState st = c->state;
  cg::WithPathSetAside(c->cr.get(), [&] {
    AddRectPath(c->cr.get(), rect);
    cg::Paint(c, [&](cairo_t* cr) { StrokeCurrentPath(cr, st); });
  });
}

void CGContextClipToRect(CGContextRef c, CGRect rect) {
  if (!c) return;
  cg::WillChangeCairoState(c);
  cg::GState& st = c->state;
  int box[4];
  if (st.clip_is_box && PixelBox(c, rect, box)) {
    st.clip_x0 = std::max(st.clip_x0, box[0]);
    st.clip_y0 = std::max(st.clip_y0, box[1]);
    st.clip_x1 = std::min(st.clip_x1, box[2]);
    st.clip_y1 = std::min(st.clip_y1, box[3]);
  } else {
    st.clip_is_box = false;
  }
  cg::WithPathSetAside(c->cr.get(), [&] {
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
}
