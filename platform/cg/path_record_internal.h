// The current path as the context has given it to Cairo, kept beside
// Cairo's own: every point as it was passed to Cairo, and where it lands on
// the surface. A stroke or fill can then tell how far its path reaches
// without asking Cairo, and recognise a path it has drawn before at a whole
// number of pixels from here (coverage_cache_internal.h). All building of
// the current path goes through the functions below, so the record and
// Cairo's path never part.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

struct CGContext;

namespace cg {

struct PathRecord {
  enum class Op : std::uint8_t { kMove, kLine, kCurve, kClose };

  std::vector<Op> ops;
  std::vector<double> user;          // the coordinates passed to Cairo, x then y
  std::vector<double> device;        // the same points in surface pixels
  std::vector<std::int32_t> fixed;   // ... in Cairo's units of 1/256 pixel, when `exact`
  cairo_matrix_t ctm{};              // the transform every point was added under
  double scale = 1;                  // the surface's device scale then
  // The record is Cairo's path, added under one transform. Once false
  // (the transform changed halfway, the path went through a copy, it grew
  // too long to keep), nothing is known about the path: it is only ever
  // drawn by Cairo, and may touch anything the clip lets through.
  bool known = true;
  // Every point landed exactly on Cairo's grid of 1/256 pixel, so `fixed`
  // holds Cairo's own coordinates of the path.
  bool exact = true;

  bool empty() const { return ops.empty(); }
  void clear();
};

// Building the current path of `c`: each passes its point to Cairo under
// the current transform and records it.
void NewPath(CGContext* c);
void MoveTo(CGContext* c, double x, double y);
void LineTo(CGContext* c, double x, double y);
void CurveTo(CGContext* c, double x1, double y1, double x2, double y2, double x3, double y3);
void ClosePath(CGContext* c);

// Marks the current path as no longer known point for point (Cairo's path
// was put back from a copy, or changed by a call that is not recorded).
void ForgetPathPoints(CGContext* c);

}  // namespace cg
