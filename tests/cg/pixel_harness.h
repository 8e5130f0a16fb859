// Pixel tests as tiny draw functions. Each case draws into a fresh context
// over a small white image surface; the result is compared with
// reference/NAME.png. Cases run on both surface formats windows use:
// ARGB32 and RGB24. An RGB24 surface keeps the premultiplied colour and
// drops alpha, so it is compared with the reference composited over black,
// unless reference/NAME.rgb24.png exists because the two formats really
// draw differently (exclusive-or makes pixels transparent in one and black
// in the other, and the second stroke then meets different pixels).
//
// References are made by the tool cg_make_references (never by a test run)
// and looked at before they are committed.
#pragma once

#include <cairo.h>

#include <ostream>
#include <string>
#include <vector>

#include "cg/cg.h"
#include "handles/cairo_handles.h"

namespace cgtest {

struct PixelCase {
  const char* name;
  int width, height;  // in points
  bool flipped;
  void (*draw)(CGContextRef c);
  double scale = 1;   // device pixels per point
};

const std::vector<PixelCase>& PixelCases();
inline void PrintTo(const PixelCase& pixel_case, std::ostream* out) { *out << pixel_case.name; }

// A white surface of the case's size in `format`, drawn by the case.
CairoSurface RenderCase(const PixelCase& pixel_case, cairo_format_t format);

std::string ReferencePath(const PixelCase& pixel_case, bool rgb24);

// Empty when `actual` matches `expected` within a small tolerance per
// channel (antialiasing may round differently), else a description of the
// first mismatch. With `premultiplied_rgb`, `expected` is read as its colour
// composited over black and alpha is ignored.
std::string Compare(cairo_surface_t* actual, cairo_surface_t* expected, bool premultiplied_rgb);

}  // namespace cgtest
