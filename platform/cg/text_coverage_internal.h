// Coverage of text shown before, kept whole. A string shown again in the
// same scaled font, its glyphs at the same whole-pixel places relative to
// each other, is composited from the coverage Cairo made for it once: one
// composite instead of one for each glyph, and none of Cairo's work of
// turning the glyphs to device space and looking each one up.
//
// The pixels are Cairo's own. Cairo places each glyph's mask at its device
// position rounded to a whole pixel, and composites it over the target
// through its blend mode, the glyphs together through one mask when their
// boxes overlap and one after the other when they do not: either way each
// pixel gets the sum of the masks over it, composited once. The kept
// coverage is that sum, made by Cairo itself showing the same glyphs on an
// A8 surface of the target's size, and it is composited by pixman with the
// operator Cairo uses. Only an opaque colour with normal blending and no
// shadow, a clip that is a box, an ARGB32 target and text that nothing
// clips take this way; everything else is Cairo's.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "cg/pixel_box_internal.h"
#include "handles/cairo_handles.h"

struct CGContext;

namespace cg {

struct Rgba;

class TextCoverage {
 public:
  // Shows `count` glyphs of `font` (positions in user space) in the fill
  // colour `color` from kept coverage, when they have been shown before and
  // everything above holds; then returns the pixels touched. `reach` holds
  // every pixel Cairo's drawing of them can touch (their ink widened by
  // kMargin). Returns nothing when Cairo must show them (they are
  // remembered, so that the next time they come from here).
  std::optional<PixelBox> draw(CGContext* c, cairo_scaled_font_t* font,
                               const cairo_glyph_t* glyphs, int count, const PixelBox& reach,
                               const Rgba& color);

 private:
  struct Coverage {
    CairoScaledFont font;  // held, so that no other font takes its address
    bool usable = true;
    bool made = false;
    PixelBox ink;  // relative to the first glyph's pixel
    std::vector<std::uint32_t> alpha;  // the coverage of `ink`, in rows of whole words
    PixmanImage mask;
  };

  bool make(CGContext* c, cairo_scaled_font_t* font, const cairo_glyph_t* glyphs, int count,
            const PixelBox& area, int ox, int oy, Coverage* coverage);

 public:
  // Pixels around the glyphs' ink that Cairo's drawing may reach, for the
  // caller's reach.
  static constexpr int kMargin = 2;

  std::unordered_map<std::string, Coverage> kept_;
  std::size_t kept_bytes_ = 0;
  std::string key_;
};

}  // namespace cg
