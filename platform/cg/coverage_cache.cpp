// The coverage cache: recognising a path drawn before, making its coverage
// with Cairo once, and compositing it.
#include "cg/coverage_cache.h"

#include <cairo.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "handles/cairo_handles.h"
#include "cg/context_internal.h"
#include "cg/path_record.h"

namespace {

// Bounds on what is kept: shapes larger than this are drawn by Cairo (they
// are rarely drawn twice in the same place and size), and the cache starts
// again when it grows past the rest.
constexpr int kMaxPixels = 128 * 128;
constexpr std::size_t kMaxKept = 512;
constexpr std::size_t kMaxBytes = 4 << 20;

// How far beyond the points of the current path its painting can put ink,
// in surface pixels: half the line width through the transform, stretched
// by the caps and joins, and one pixel of antialiasing.
double InkReach(CGContext* c, cg::PathPaint how) {
  if (how != cg::PathPaint::kStroke) return 1;
  const cg::PathRecord& p = c->path;
  const cairo_matrix_t& m = p.ctm;
  // The Frobenius norm bounds how far the transform stretches any length.
  const double stretch = std::sqrt(m.xx * m.xx + m.xy * m.xy + m.yx * m.yx + m.yy * m.yy) * p.scale;
  double factor = cairo_get_line_cap(c->cr.get()) == CAIRO_LINE_CAP_SQUARE ? std::sqrt(2.0) : 1;
  std::size_t segments = 0;
  for (cg::PathRecord::Op op : p.ops) segments += op != cg::PathRecord::Op::kMove;
  if (segments > 1 && cairo_get_line_join(c->cr.get()) == CAIRO_LINE_JOIN_MITER) {
    factor = std::max(factor, cairo_get_miter_limit(c->cr.get()));
  }
  return c->state.line_width / 2 * stretch * factor + 1;
}

template <class T>
void Append(std::string* key, const T& value) {
  key->append(reinterpret_cast<const char*>(&value), sizeof value);
}

// The linear part of the inverse transform Cairo keeps beside the CTM (the
// stroker works with both).
void InverseLinear(cairo_t* cr, double out[4]) {
  out[0] = 1, out[1] = 0, out[2] = 0, out[3] = 1;
  cairo_device_to_user_distance(cr, &out[0], &out[1]);
  cairo_device_to_user_distance(cr, &out[2], &out[3]);
}

}  // namespace

std::optional<cg::PixelBox> cg::PaintReach(CGContext* c, PathPaint how) {
  const PathRecord& p = c->path;
  if (!p.known) return std::nullopt;
  if (p.empty()) return PixelBox{};
  double x0 = std::numeric_limits<double>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
  for (std::size_t i = 0; i + 1 < p.device.size(); i += 2) {
    x0 = std::min(x0, p.device[i]);
    x1 = std::max(x1, p.device[i]);
    y0 = std::min(y0, p.device[i + 1]);
    y1 = std::max(y1, p.device[i + 1]);
  }
  const double reach = InkReach(c, how);
  x0 = std::floor(x0 - reach), y0 = std::floor(y0 - reach);
  x1 = std::ceil(x1 + reach), y1 = std::ceil(y1 + reach);
  constexpr double kFar = 1 << 30;
  if (!(x0 > -kFar && y0 > -kFar && x1 < kFar && y1 < kFar)) return std::nullopt;
  return PixelBox{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1),
                  static_cast<int>(y1)};
}

std::optional<cg::PixelBox> cg::CoverageCache::Draw(CGContext* c, PathPaint how,
                                                   const Rgba& color) {
  const GState& st = c->state;
  if (st.shadow.on || st.blend != kCGBlendModeNormal || !st.clip_is_box) return std::nullopt;
  const PathRecord& p = c->path;
  if (!p.known || !p.exact || p.empty()) return std::nullopt;
  const SurfacePixels* target = WritableSurface(c);
  if (!target) return std::nullopt;
  cairo_matrix_t m;
  cairo_get_matrix(c->cr.get(), &m);
  double sx = 1, sy = 1;
  cairo_surface_get_device_scale(c->surface.get(), &sx, &sy);
  if (std::memcmp(&m, &p.ctm, sizeof m) != 0 || sx != p.scale || sy != p.scale) {
    return std::nullopt;
  }

  // The key: everything the coverage depends on, and the path's points
  // relative to the pixel its first point falls in.
  const int ox = p.fixed[0] >> 8, oy = p.fixed[1] >> 8;
  double inverse[4];
  InverseLinear(c->cr.get(), inverse);
  key_.clear();
  Append(&key_, how);
  Append(&key_, cairo_get_antialias(c->cr.get()));
  Append(&key_, cairo_get_tolerance(c->cr.get()));
  Append(&key_, p.scale);
  for (double v : {m.xx, m.yx, m.xy, m.yy, inverse[0], inverse[1], inverse[2], inverse[3]}) {
    Append(&key_, v);
  }
  if (how == PathPaint::kStroke) {
    Append(&key_, st.line_width);
    Append(&key_, cairo_get_line_cap(c->cr.get()));
    Append(&key_, cairo_get_line_join(c->cr.get()));
    Append(&key_, cairo_get_miter_limit(c->cr.get()));
  }
  Append(&key_, p.ops.size());
  key_.append(reinterpret_cast<const char*>(p.ops.data()), p.ops.size());
  for (std::size_t i = 0; i < p.fixed.size(); i += 2) {
    Append(&key_, p.fixed[i] - ox * 256);
    Append(&key_, p.fixed[i + 1] - oy * 256);
  }

  auto found = kept_.find(key_);
  if (found == kept_.end()) {
    // Seen for the first time: Cairo draws it, and the next time it comes
    // from here.
    if (kept_.size() >= kMaxKept || kept_bytes_ >= kMaxBytes) {
      kept_.clear();
      kept_bytes_ = 0;
    }
    kept_.emplace(key_, Coverage{});
    return std::nullopt;
  }
  Coverage& coverage = found->second;
  if (!coverage.usable) return std::nullopt;
  if (!coverage.made && !Make(c, how, ox, oy, &coverage)) {
    coverage.usable = false;
    return std::nullopt;
  }
  const PixelBox visible =
      target->bounds.intersect({st.clip_x0, st.clip_y0, st.clip_x1, st.clip_y1});
  if (!visible.contains(coverage.reach.offset(ox, oy))) return std::nullopt;

  const PixelBox ink = coverage.ink.offset(ox, oy);
  if (ink.empty() || color.a <= 0) return PixelBox{};
  BeginDirectWrite(c);
  coverage.mask.CompositeOver(
      target->data + static_cast<std::ptrdiff_t>(ink.y0) * target->stride + ink.x0,
      target->stride, PixelFor(color));
  EndDirectWrite(c, ink);
  return ink;
}

bool cg::CoverageCache::Make(CGContext* c, PathPaint how, int ox, int oy, Coverage* coverage) {
  const PathRecord& p = c->path;
  // Where the shape can be, relative to the first pixel, with a pixel to
  // spare all round: the coverage must end inside it.
  std::int32_t fx0 = p.fixed[0], fy0 = p.fixed[1], fx1 = fx0, fy1 = fy0;
  for (std::size_t i = 0; i < p.fixed.size(); i += 2) {
    fx0 = std::min(fx0, p.fixed[i]);
    fx1 = std::max(fx1, p.fixed[i]);
    fy0 = std::min(fy0, p.fixed[i + 1]);
    fy1 = std::max(fy1, p.fixed[i + 1]);
  }
  const double reach = InkReach(c, how) + 1;
  if (!(reach < 64)) return false;
  const PixelBox area = {static_cast<int>(std::floor((fx0 - ox * 256) / 256.0 - reach)),
                         static_cast<int>(std::floor((fy0 - oy * 256) / 256.0 - reach)),
                         static_cast<int>(std::ceil((fx1 - ox * 256) / 256.0 + reach)),
                         static_cast<int>(std::ceil((fy1 - oy * 256) / 256.0 + reach))};
  const int w = area.width(), h = area.height();
  if (w <= 0 || h <= 0 || w > kMaxPixels / h) return false;

  // Cairo makes the coverage: the same points under the same transform and
  // settings, on an A8 surface whose device offset moves the area to its
  // origin by whole pixels.
  const CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_A8, w, h));
  cairo_surface_set_device_scale(surface.get(), p.scale, p.scale);
  cairo_surface_set_device_offset(surface.get(), -(ox + area.x0), -(oy + area.y0));
  const CairoContext context(cairo_create(surface.get()));
  cairo_t* cr = context.get();
  cairo_set_matrix(cr, &p.ctm);
  double inverse[4], own_inverse[4];
  InverseLinear(c->cr.get(), inverse);
  InverseLinear(cr, own_inverse);
  bool ok = std::memcmp(inverse, own_inverse, sizeof inverse) == 0;
  cairo_set_tolerance(cr, cairo_get_tolerance(c->cr.get()));
  cairo_set_antialias(cr, cairo_get_antialias(c->cr.get()));
  std::size_t k = 0;
  for (PathRecord::Op op : p.ops) {
    const double* u = p.user.data() + k;
    switch (op) {
      case PathRecord::Op::kMove: cairo_move_to(cr, u[0], u[1]); k += 2; break;
      case PathRecord::Op::kLine: cairo_line_to(cr, u[0], u[1]); k += 2; break;
      case PathRecord::Op::kCurve: cairo_curve_to(cr, u[0], u[1], u[2], u[3], u[4], u[5]); k += 6; break;
      case PathRecord::Op::kClose: cairo_close_path(cr); break;
    }
  }
  cairo_set_source_rgba(cr, 0, 0, 0, 1);
  if (how == PathPaint::kStroke) {
    cairo_set_line_width(cr, c->state.line_width);
    cairo_set_line_cap(cr, cairo_get_line_cap(c->cr.get()));
    cairo_set_line_join(cr, cairo_get_line_join(c->cr.get()));
    cairo_set_miter_limit(cr, cairo_get_miter_limit(c->cr.get()));
    cairo_stroke(cr);
  } else {
    cairo_set_fill_rule(cr, how == PathPaint::kFillEvenOdd ? CAIRO_FILL_RULE_EVEN_ODD
                                                           : CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
  }
  ok = ok && cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_surface_flush(surface.get());

  // The pixels with coverage; none may lie on the area's rim.
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  PixelBox ink = {w, h, 0, 0};
  for (int y = 0; ok && y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (!data[y * stride + x]) continue;
      ink = {std::min(ink.x0, x), std::min(ink.y0, y), std::max(ink.x1, x + 1), std::max(ink.y1, y + 1)};
    }
  }
  if (ok && !ink.empty() && (ink.x0 == 0 || ink.y0 == 0 || ink.x1 == w || ink.y1 == h)) ok = false;
  if (ok) {
    const bool nothing = ink.empty();
    if (nothing) ink = {};
    coverage->mask = CoverageMask(data + ink.y0 * stride + ink.x0, stride, ink.width(),
                                  ink.height());
    coverage->reach = area;
    coverage->ink = nothing ? PixelBox{} : ink.offset(area.x0, area.y0);
    coverage->made = true;
    kept_bytes_ += coverage->mask.bytes() + key_.size();
  }
  return ok;
}
