// Recording the current path beside Cairo's.
#include "cg/path_record_internal.h"

#include <cmath>
#include <cstring>

#include "cg/context_internal.h"

namespace {

// Longer paths are drawn by Cairo alone: they are rarely drawn twice, and
// comparing them would cost more than it saves.
constexpr std::size_t kMaxOps = 256;

// Cairo's fixed-point coordinates have 8 fractional bits; points far out
// (here, beyond 2^22 pixels) are clamped by it and not worth knowing.
constexpr double kGrid = 256;
constexpr double kFar = 4194304;

bool OnGrid(double v) {
  const double g = v * kGrid;
  return std::fabs(v) < kFar && g == std::floor(g);
}

// a × b, when it is exact and on the grid.
bool GridProduct(double a, double b, double* out) {
  *out = a * b;
  return std::fma(a, b, -*out) == 0 && OnGrid(*out);
}

// A scale by which every grid value stays exact: a whole power of two.
bool ExactScale(double s) {
  int e = 0;
  return s >= 1 && std::frexp(s, &e) == 0.5;
}

// One coordinate of a point on the surface: a·x + b·y + t, scaled. When
// the terms are exact grid values of modest size, every sum is exact in
// any order, so the result is what Cairo computes, and `fixed` is its
// fixed-point value.
double Place(double a, double x, double b, double y, double t, double scale, double offset,
             bool* exact, std::int32_t* fixed) {
  const double v = (a * x + b * y + t) * scale + offset;
  double ax = 0, by = 0;
  if (*exact && GridProduct(a, x, &ax) && GridProduct(b, y, &by) && OnGrid(t) && offset == 0 &&
      OnGrid((ax + by + t) * scale)) {
    *fixed = static_cast<std::int32_t>((ax + by + t) * scale * kGrid);
  } else {
    *exact = false;
  }
  return v;
}

void Record(CGContext* c, cg::PathRecord::Op op, const double* points, int count) {
  cg::PathRecord& r = c->path;
  if (!r.known) return;
  if (r.ops.size() >= kMaxOps) {
    r.known = false;
    return;
  }
  cairo_matrix_t m;
  cairo_get_matrix(c->cr.get(), &m);
  if (r.ops.empty()) {
    r.ctm = m;
    double sx = 1, sy = 1;
    cairo_surface_get_device_scale(c->surface.get(), &sx, &sy);
    r.scale = sx;
    if (sx != sy || !ExactScale(sx)) r.exact = false;
  } else if (std::memcmp(&m, &r.ctm, sizeof m) != 0) {
    r.known = false;
    return;
  }
  double ox = 0, oy = 0;
  cairo_surface_get_device_offset(c->surface.get(), &ox, &oy);
  r.ops.push_back(op);
  for (int i = 0; i < count; ++i) {
    const double x = points[2 * i], y = points[2 * i + 1];
    std::int32_t fx = 0, fy = 0;
    const double dx = Place(m.xx, x, m.xy, y, m.x0, r.scale, ox, &r.exact, &fx);
    const double dy = Place(m.yx, x, m.yy, y, m.y0, r.scale, oy, &r.exact, &fy);
    r.user.insert(r.user.end(), {x, y});
    r.device.insert(r.device.end(), {dx, dy});
    if (r.exact) r.fixed.insert(r.fixed.end(), {fx, fy});
  }
}

}  // namespace

void cg::PathRecord::clear() {
  ops.clear();
  user.clear();
  device.clear();
  fixed.clear();
  known = true;
  exact = true;
}

void cg::NewPath(CGContext* c) {
  cairo_new_path(c->cr.get());
  c->path.clear();
}

void cg::MoveTo(CGContext* c, double x, double y) {
  cairo_move_to(c->cr.get(), x, y);
  const double p[] = {x, y};
  Record(c, PathRecord::Op::kMove, p, 1);
}

void cg::LineTo(CGContext* c, double x, double y) {
  cairo_line_to(c->cr.get(), x, y);
  const double p[] = {x, y};
  Record(c, PathRecord::Op::kLine, p, 1);
}

void cg::CurveTo(CGContext* c, double x1, double y1, double x2, double y2, double x3, double y3) {
  cairo_curve_to(c->cr.get(), x1, y1, x2, y2, x3, y3);
  const double p[] = {x1, y1, x2, y2, x3, y3};
  Record(c, PathRecord::Op::kCurve, p, 3);
}

void cg::ClosePath(CGContext* c) {
  cairo_close_path(c->cr.get());
  Record(c, PathRecord::Op::kClose, nullptr, 0);
}

void cg::ForgetPathPoints(CGContext* c) { c->path.known = false; }
