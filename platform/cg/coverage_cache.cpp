// The coverage cache: recognising a path drawn before, making its coverage
// with Cairo once, and compositing it.
#include "cg/coverage_cache_internal.h"

#include <cairo.h>

#include <climits>
#include <cstddef>
#include <cmath>
#include <cstring>
#include <limits>

#include "cg/context_internal.h"
#include "cg/graphics_state_internal.h"
#include "cg/path_record_internal.h"
#include "cg/surface_pixels_internal.h"
#include "handles/cairo_handles.h"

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
  // The most the transform stretches a length: its largest singular value.
  const double f = m.xx * m.xx + m.xy * m.xy + m.yx * m.yx + m.yy * m.yy;
  const double det = m.xx * m.yy - m.xy * m.yx;
  const double stretch =
      std::sqrt((f + std::sqrt(std::max(f * f - 4 * det * det, 0.0))) / 2) * p.scale;
  double factor = cairo_get_line_cap(c->cr.get()) == CAIRO_LINE_CAP_SQUARE ? std::sqrt(2.0) : 1;
  // Joins reach out by the miter limit at most; where every segment runs
  // along an axis, corners are square and reach √2 half widths.
  std::size_t segments = 0, start = 0, last = 0;
  bool square = true;
  const auto along_axis = [&](std::size_t a, std::size_t b) {
    return p.device[a] == p.device[b] || p.device[a + 1] == p.device[b + 1];
  };
  for (std::size_t i = 0, k = 0; i < p.ops.size(); ++i) {
    switch (p.ops[i]) {
      case cg::PathRecord::Op::kMove:
        start = last = k;
        k += 2;
        break;
      case cg::PathRecord::Op::kLine:
        ++segments;
        square = square && along_axis(k, last);
        last = k;
        k += 2;
        break;
      case cg::PathRecord::Op::kCurve:
        ++segments;
        square = false;
        last = k + 4;
        k += 6;
        break;
      case cg::PathRecord::Op::kClose:
        ++segments;
        square = square && along_axis(start, last);
        last = start;
        break;
    }
  }
  if (segments > 1 && cairo_get_line_join(c->cr.get()) == CAIRO_LINE_JOIN_MITER) {
    factor = std::max(factor, square ? std::sqrt(2.0) : cairo_get_miter_limit(c->cr.get()));
  }
  return c->state.line_width / 2 * stretch * factor * (1 + 1e-9) + 1;
}

template <class T>
void Append(std::string* key, const T& value) {
  key->append(reinterpret_cast<const char*>(&value), sizeof value);
}

// The inverse transform Cairo keeps beside the CTM (the stroker works with
// both), read back through the conversions that use it.
void Inverse(cairo_t* cr, double out[6]) {
  out[0] = 1, out[1] = 0, out[2] = 0, out[3] = 1, out[4] = 0, out[5] = 0;
  cairo_device_to_user_distance(cr, &out[0], &out[1]);
  cairo_device_to_user_distance(cr, &out[2], &out[3]);
  cairo_device_to_user(cr, &out[4], &out[5]);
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

std::optional<cg::PixelBox> cg::CoverageCache::draw(CGContext* c, PathPaint how,
                                                   const Rgba& color) {
  const GState& st = c->state;
  // Translucent colours are composited by Cairo in one of two ways
  // (rounded differently) depending on whether the surface is freshly
  // cleared, which only Cairo knows; they take its way.
  if (st.shadow.on || st.blend != kCGBlendModeNormal || !st.clip_is_box || color.a != 1) {
    return std::nullopt;
  }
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
  double inverse[6];
  Inverse(c->cr.get(), inverse);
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
  Coverage* coverage = &found->second;
  if (!coverage->usable) return std::nullopt;
  const PixelBox visible =
      target->bounds.intersect({st.clip_x0, st.clip_y0, st.clip_x1, st.clip_y1});
  const PixelBox reach = coverage->made ? coverage->reach : reach_area(c, how, ox, oy);
  if (!visible.contains(reach.offset(ox, oy))) {
    // Cut by the clip or the surface's edge: Cairo's clipping comes in, so
    // the coverage holds only for this place and this visible box, under a
    // key of its own. (A bumper along the window's edge is drawn in the
    // same place every frame.)
    for (int v : {ox, oy, visible.x0, visible.y0, visible.x1, visible.y1}) Append(&key_, v);
    auto placed = kept_.find(key_);
    if (placed == kept_.end()) {
      if (kept_.size() >= kMaxKept || kept_bytes_ >= kMaxBytes) return std::nullopt;
      kept_.emplace(key_, Coverage{});
      return std::nullopt;
    }
    coverage = &placed->second;
    if (!coverage->usable) return std::nullopt;
  }
  if (!coverage->made) {
    coverage->reach = reach;
    if (!make(c, how, ox, oy, visible, coverage)) {
      coverage->usable = false;
      return std::nullopt;
    }
  }

  const PixelBox ink = coverage->ink.offset(ox, oy);
  if (ink.empty()) return PixelBox{};
  BeginDirectWrite(c);
  coverage->mask.composite_opaque(
      target->data + static_cast<std::ptrdiff_t>(ink.y0) * target->stride + ink.x0,
      target->stride, PixelFor(color));
  EndDirectWrite(c, ink);
  return ink;
}

cg::PixelBox cg::CoverageCache::reach_area(CGContext* c, PathPaint how, int ox, int oy) {
  // Where the shape can be, relative to the first pixel, with a pixel to
  // spare all round: the coverage must end inside it.
  const PathRecord& p = c->path;
  std::int32_t fx0 = p.fixed[0], fy0 = p.fixed[1], fx1 = fx0, fy1 = fy0;
  for (std::size_t i = 0; i < p.fixed.size(); i += 2) {
    fx0 = std::min(fx0, p.fixed[i]);
    fx1 = std::max(fx1, p.fixed[i]);
    fy0 = std::min(fy0, p.fixed[i + 1]);
    fy1 = std::max(fy1, p.fixed[i + 1]);
  }
  const double reach = std::min(InkReach(c, how), 64.0) + 1;
  return {static_cast<int>(std::floor((fx0 - ox * 256) / 256.0 - reach)),
          static_cast<int>(std::floor((fy0 - oy * 256) / 256.0 - reach)),
          static_cast<int>(std::ceil((fx1 - ox * 256) / 256.0 + reach)),
          static_cast<int>(std::ceil((fy1 - oy * 256) / 256.0 + reach))};
}

bool cg::CoverageCache::make(CGContext* c, PathPaint how, int ox, int oy, const PixelBox& visible,
                             Coverage* coverage) {
  const PathRecord& p = c->path;
  // Where the shape can be; only its visible part has pixels, for a shape
  // kept for its place alone.
  const PixelBox reach = coverage->reach.offset(ox, oy);
  const PixelBox area = reach.intersect(visible);
  if (area.empty() || area.width() > kMaxPixels / area.height()) return false;

  // Cairo makes the coverage: the same points under the same transform,
  // clip and settings, where they are, on an A8 surface of the target's
  // size, so that every step of Cairo's arithmetic is the one it takes on
  // the target. (Its pixels are only given memory as they are written.)
  const PixelBox& bounds = c->pixels.bounds;
  const CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_A8, bounds.x1, bounds.y1));
  cairo_surface_set_device_scale(surface.get(), p.scale, p.scale);
  const CairoContext context(cairo_create(surface.get()));
  cairo_t* cr = context.get();
  const GState& st = c->state;
  if (st.clip_x0 != INT_MIN || st.clip_y0 != INT_MIN || st.clip_x1 != INT_MAX ||
      st.clip_y1 != INT_MAX) {
    const PixelBox clip = PixelBox{st.clip_x0, st.clip_y0, st.clip_x1, st.clip_y1}.intersect(
        {-(1 << 24), -(1 << 24), 1 << 24, 1 << 24});
    cairo_rectangle(cr, clip.x0 / p.scale, clip.y0 / p.scale, clip.width() / p.scale,
                    clip.height() / p.scale);
    cairo_clip(cr);
  }
  cairo_set_matrix(cr, &p.ctm);
  double inverse[6], own_inverse[6];
  Inverse(c->cr.get(), inverse);
  Inverse(cr, own_inverse);
  bool ok = std::memcmp(inverse, own_inverse, sizeof inverse) == 0;
  cairo_set_tolerance(cr, cairo_get_tolerance(c->cr.get()));
  cairo_set_antialias(cr, cairo_get_antialias(c->cr.get()));
  std::size_t k = 0;
  for (PathRecord::Op op : p.ops) {
    const double* u = p.user.data() + k;
    switch (op) {
      case PathRecord::Op::kMove: cairo_move_to(cr, u[0], u[1]); k += 2; break;
      case PathRecord::Op::kLine: cairo_line_to(cr, u[0], u[1]); k += 2; break;
      case PathRecord::Op::kCurve:
        cairo_curve_to(cr, u[0], u[1], u[2], u[3], u[4], u[5]);
        k += 6;
        break;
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

  // The pixels with coverage; none may lie on the area's rim, except where
  // the visible box cut it.
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  PixelBox ink = {area.x1, area.y1, area.x0, area.y0};
  for (int y = area.y0; ok && y < area.y1; ++y) {
    const unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
    for (int x = area.x0; x < area.x1; ++x) {
      if (!row[x]) continue;
      ink = {std::min(ink.x0, x), std::min(ink.y0, y), std::max(ink.x1, x + 1),
             std::max(ink.y1, y + 1)};
    }
  }
  if (ok && !ink.empty() &&
      ((ink.x0 == area.x0 && area.x0 == reach.x0) || (ink.y0 == area.y0 && area.y0 == reach.y0) ||
       (ink.x1 == area.x1 && area.x1 == reach.x1) || (ink.y1 == area.y1 && area.y1 == reach.y1))) {
    ok = false;
  }
  if (ok) {
    const bool nothing = ink.empty();
    if (nothing) ink = {area.x0, area.y0, area.x0, area.y0};
    coverage->mask = CoverageMask(data + static_cast<std::ptrdiff_t>(ink.y0) * stride + ink.x0,
                                  stride, ink.width(), ink.height());
    coverage->ink = nothing ? PixelBox{} : ink.offset(-ox, -oy);
    coverage->made = true;
    kept_bytes_ += coverage->mask.bytes() + key_.size();
  }
  return ok;
}
