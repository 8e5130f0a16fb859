// Coverage of paths drawn before, kept as glyph caches keep glyphs. A path
// stroked or filled again under the same transform and settings, at a whole
// number of pixels from where it was drawn before, is composited from the
// coverage Cairo computed for it once, instead of going through Cairo's
// stroker and scan converter again (about 28,000 instructions for a short
// 2-pixel diagonal, a few hundred for its composite).
//
// The pixels are Cairo's own. The path is known point for point in Cairo's
// fixed-point device coordinates (path_record_internal.h), and Cairo strokes
// and scan-converts a path moved by whole pixels into the same coverage,
// moved. The coverage is made by Cairo itself, where the path is, under the
// same transform, clip and settings, on an A8 surface of the target's size.
// It is composited in the arithmetic of Cairo's own renderer for an opaque
// colour (coverage_over_internal.h). A path that reaches the clip box or
// the surface's edge is clipped by Cairo, which only holds where it is: its
// coverage is kept for that place and that visible box alone. Translucent colours, shadows, other blend modes,
// clips that are not boxes and surfaces that are not ARGB32 images take
// Cairo's way.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "cg/coverage_over_internal.h"
#include "cg/pixel_box_internal.h"

struct CGContext;

namespace cg {

struct Rgba;

enum class PathPaint : std::uint8_t { kStroke, kFillWinding, kFillEvenOdd };

// A box of surface pixels holding every pixel that painting the current
// path of `c` by `how` can touch, when the path is known; nothing when it
// is not.
std::optional<PixelBox> PaintReach(CGContext* c, PathPaint how);

class CoverageCache {
 public:
  // Paints the current path of `c` by `how` in `color` from its kept
  // coverage, when the path has been drawn before and everything above
  // holds; then returns the pixels it touched. Returns nothing when the
  // path must be painted by Cairo (it is remembered, so that it comes from
  // here the next time).
  std::optional<PixelBox> draw(CGContext* c, PathPaint how, const Rgba& color);

 private:
  struct Coverage {
    bool usable = true;  // false: Cairo's coverage cannot be taken for it
    PixelBox reach;      // relative to the path's first pixel: where its shape can be
    PixelBox ink;        // ... the pixels with coverage
    CoverageMask mask;   // the coverage of `ink`
    bool made = false;
  };

  static PixelBox reach_area(CGContext* c, PathPaint how, int origin_x, int origin_y);
  bool make(CGContext* c, PathPaint how, int origin_x, int origin_y, const PixelBox& visible,
            Coverage* coverage);

  std::unordered_map<std::string, Coverage> kept_;
  std::size_t kept_bytes_ = 0;
  std::string key_;
};

}  // namespace cg
