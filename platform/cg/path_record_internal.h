// The current path as the context gives it to Cairo: every step with the
// coordinates passed to Cairo and the transform it was added under. Built
// again from the record, under the same transforms, Cairo makes the same
// path to the last bit, which is how a recorded drawing is replayed. All
// building of the current path goes through the functions below. Drawing
// at once, Cairo gets every step as it comes; while a frame is recorded,
// Cairo gets the path only when something asks it for the path (its
// current point, a clip), so that the frame's fills build no Cairo path.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

struct CGContext;

namespace cg {

struct PathRecord {
  // kRect is cairo_rectangle, which Cairo traces with relative steps of its
  // own (x, y, width, height); kBox is the platform's rectangle from corner
  // to corner (x0, y0, x1, y1), traced from its origin along x with
  // absolute steps and closed.
  enum class Op : std::uint8_t { kMove, kLine, kCurve, kClose, kRect, kBox };
  struct Step {
    Op op;
    std::uint32_t matrix;  // into `matrices`
  };

  std::vector<Step> steps;
  std::vector<double> points;  // the coordinates passed to Cairo, x then y (a box: x, y, w, h)
  std::vector<cairo_matrix_t> matrices;
  // While a frame is recorded: Cairo has been given the path so far, and
  // gets the steps that follow too.
  bool in_cairo = false;

  bool empty() const { return steps.empty(); }
  void clear() {
    steps.clear();
    points.clear();
    matrices.clear();
    in_cairo = false;
  }
};

// How many coordinates a step passes.
constexpr int CoordinatesOf(PathRecord::Op op) {
  switch (op) {
    case PathRecord::Op::kCurve: return 6;
    case PathRecord::Op::kClose: return 0;
    case PathRecord::Op::kRect:
    case PathRecord::Op::kBox: return 4;
    default: return 2;
  }
}

// Building the current path of `c`: each passes its point to Cairo under
// the current transform and records it.
void NewPath(CGContext* c);
void MoveTo(CGContext* c, double x, double y);
void LineTo(CGContext* c, double x, double y);
void CurveTo(CGContext* c, double x1, double y1, double x2, double y2, double x3, double y3);
void ClosePath(CGContext* c);
void Rectangle(CGContext* c, double x, double y, double width, double height);
// The platform's rectangle between two corners.
void Box(CGContext* c, double x0, double y0, double x1, double y1);
// Appends a path copied from Cairo, as cairo_append_path does.
void AppendPath(CGContext* c, const cairo_path_t* path);

// Gives Cairo the current path of `c`, when a frame being recorded has not
// yet, for whatever asks Cairo for it.
void PathToCairo(CGContext* c);

// Builds the steps [`begin`, `end`) of `record` on `cr`, each under its own
// transform, leaving the transform of the last step set.
void BuildPath(cairo_t* cr, const PathRecord& record, std::size_t begin, std::size_t end,
               std::size_t first_point);

}  // namespace cg
