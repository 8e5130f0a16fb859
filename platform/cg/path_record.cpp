// Recording the current path beside Cairo's, and building it again.
#include "cg/path_record_internal.h"

#include <cstring>

#include "cg/context_internal.h"

namespace {

using Op = cg::PathRecord::Op;

// Stores the coordinates untransformed, with the index of the matrix in force. Steps under an
// unchanged matrix share one entry: a move and a line, then a scale and another line, give indices
// 0, 0, 1. The matrix is read from Cairo even when the step itself wasn't sent there.
void Record(CGContext* c, Op op, const double* points) {
  cg::PathRecord& r = c->path;
  cairo_matrix_t m;
  cairo_get_matrix(c->cr.get(), &m);
  if (r.matrices.empty() || std::memcmp(&m, &r.matrices.back(), sizeof m) != 0) {
    r.matrices.push_back(m);
  }
  r.steps.push_back({op, static_cast<std::uint32_t>(r.matrices.size() - 1)});
  r.points.insert(r.points.end(), points, points + cg::CoordinatesOf(op));
}

// Whether Cairo gets each step as it is added.
bool ToCairo(const CGContext* c) { return !c->frames.recording || c->path.in_cairo; }

// The platform's rectangle between the corners (x0, y0) and (x1, y1), as
// Cairo steps.
void TraceBox(cairo_t* cr, const double* p) {
  // p holds two opposite corners: 1, 2, 4, 6 traces (1, 2), (4, 2), (4, 6), (1, 6) and closes.
  cairo_move_to(cr, p[0], p[1]);
  cairo_line_to(cr, p[2], p[1]);
  cairo_line_to(cr, p[2], p[3]);
  cairo_line_to(cr, p[0], p[3]);
  cairo_close_path(cr);
}

}  // namespace

void cg::NewPath(CGContext* c) {
  // ToCairo depends on the record's in_cairo flag, so it is asked before the record is cleared.
  if (ToCairo(c)) cairo_new_path(c->cr.get());
  c->path.clear();
}

// Gives Cairo the path recorded so far, for callers that need to query or copy it. Once in_cairo
// is set, later steps go to both Cairo and the record, and calling this again does nothing.
void cg::PathToCairo(CGContext* c) {
  PathRecord& r = c->path;
  if (ToCairo(c) || r.empty()) return;
  cairo_t* cr = c->cr.get();
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  BuildPath(cr, r, 0, r.steps.size(), 0);
  // BuildPath leaves the last step's matrix set. Putting the caller's back doesn't move the path,
  // since Cairo keeps path points already transformed.
  cairo_set_matrix(cr, &m);
  r.in_cairo = true;
}

void cg::MoveTo(CGContext* c, double x, double y) {
  if (ToCairo(c)) cairo_move_to(c->cr.get(), x, y);
  const double p[] = {x, y};
  Record(c, Op::kMove, p);
}

void cg::LineTo(CGContext* c, double x, double y) {
  if (ToCairo(c)) cairo_line_to(c->cr.get(), x, y);
  const double p[] = {x, y};
  Record(c, Op::kLine, p);
}

void cg::CurveTo(CGContext* c, double x1, double y1, double x2, double y2, double x3, double y3) {
  if (ToCairo(c)) cairo_curve_to(c->cr.get(), x1, y1, x2, y2, x3, y3);
  const double p[] = {x1, y1, x2, y2, x3, y3};
  Record(c, Op::kCurve, p);
}

void cg::ClosePath(CGContext* c) {
  // Closing no path does nothing, and records nothing.
  if (c->path.empty()) return;
  if (ToCairo(c)) cairo_close_path(c->cr.get());
  Record(c, Op::kClose, nullptr);
}

void cg::Rectangle(CGContext* c, double x, double y, double width, double height) {
  if (ToCairo(c)) cairo_rectangle(c->cr.get(), x, y, width, height);
  const double p[] = {x, y, width, height};
  Record(c, Op::kRect, p);
}

// Records opposite corners, where Rectangle records an origin and a size; the two need separate
// ops because their four numbers mean different things on replay.
void cg::Box(CGContext* c, double x0, double y0, double x1, double y1) {
  const double p[] = {x0, y0, x1, y1};
  if (ToCairo(c)) TraceBox(c->cr.get(), p);
  Record(c, Op::kBox, p);
}

void cg::AppendPath(CGContext* c, const cairo_path_t* path) {
  // An element's length counts its header too, so its points start at d[1] and a curve advances by
  // four entries.
  for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
    const cairo_path_data_t* d = &path->data[i];
    switch (d->header.type) {
      case CAIRO_PATH_MOVE_TO: MoveTo(c, d[1].point.x, d[1].point.y); break;
      case CAIRO_PATH_LINE_TO: LineTo(c, d[1].point.x, d[1].point.y); break;
      case CAIRO_PATH_CURVE_TO:
        CurveTo(c, d[1].point.x, d[1].point.y, d[2].point.x, d[2].point.y, d[3].point.x,
                d[3].point.y);
        break;
      case CAIRO_PATH_CLOSE_PATH: ClosePath(c); break;
    }
  }
}

// Adds steps begin up to but not including end to whatever path cr already has. first_point is the
// index in points of step begin's first coordinate and must agree with begin, as steps take
// differing numbers of coordinates. The matrix of cr is overwritten.
void cg::BuildPath(cairo_t* cr, const PathRecord& record, std::size_t begin, std::size_t end,
                   std::size_t first_point) {
  const double* p = record.points.data() + first_point;
  // Matches no real index, so the first step always sets its matrix.
  std::uint32_t matrix = UINT32_MAX;
  for (std::size_t i = begin; i < end; ++i) {
    const PathRecord::Step& step = record.steps[i];
    if (step.matrix != matrix) {
      matrix = step.matrix;
      cairo_set_matrix(cr, &record.matrices[matrix]);
    }
    switch (step.op) {
      case Op::kMove: cairo_move_to(cr, p[0], p[1]); break;
      case Op::kLine: cairo_line_to(cr, p[0], p[1]); break;
      case Op::kCurve: cairo_curve_to(cr, p[0], p[1], p[2], p[3], p[4], p[5]); break;
      case Op::kClose: cairo_close_path(cr); break;
      case Op::kRect: cairo_rectangle(cr, p[0], p[1], p[2], p[3]); break;
      case Op::kBox: TraceBox(cr, p); break;
    }
    p += CoordinatesOf(step.op);
  }
}
