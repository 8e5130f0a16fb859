// The current path as the context has given it to Cairo, kept beside
// Cairo's own: every step with the coordinates passed to Cairo and the
// transform it was added under. Built again from the record, under the
// same transforms, Cairo makes the same path to the last bit, which is how
// a recorded drawing is replayed. All building of the current path goes
// through the functions below, so the record and Cairo's path never part.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

struct CGContext;

namespace cg {

struct PathRecord {
  enum class Op : std::uint8_t { kMove, kLine, kCurve, kClose, kRect };
  struct Step {
    Op op;
    std::uint32_t matrix;  // into `matrices`
  };

  std::vector<Step> steps;
  std::vector<double> points;  // the coordinates passed to Cairo, x then y (a box: x, y, w, h)
  std::vector<cairo_matrix_t> matrices;

  bool empty() const { return steps.empty(); }
  void clear() {
    steps.clear();
    points.clear();
    matrices.clear();
  }
};

// How many coordinates a step passes.
constexpr int CoordinatesOf(PathRecord::Op op) {
  return op == PathRecord::Op::kCurve ? 6 : op == PathRecord::Op::kClose ? 0 : op == PathRecord::Op::kRect ? 4 : 2;
}

// Building the current path of `c`: each passes its point to Cairo under
// the current transform and records it.
void NewPath(CGContext* c);
void MoveTo(CGContext* c, double x, double y);
void LineTo(CGContext* c, double x, double y);
void CurveTo(CGContext* c, double x1, double y1, double x2, double y2, double x3, double y3);
void ClosePath(CGContext* c);
// cairo_rectangle, which Cairo traces with relative steps of its own.
void Rectangle(CGContext* c, double x, double y, double width, double height);
// Appends a path copied from Cairo, as cairo_append_path does.
void AppendPath(CGContext* c, const cairo_path_t* path);

// Builds the steps [`begin`, `end`) of `record` on `cr`, each under its own
// transform, leaving the transform of the last step set.
void BuildPath(cairo_t* cr, const PathRecord& record, std::size_t begin, std::size_t end,
               std::size_t first_point);

}  // namespace cg
