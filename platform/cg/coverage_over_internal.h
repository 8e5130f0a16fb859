// An opaque colour composited through a coverage mask onto ARGB32 pixels
// in the arithmetic of Cairo's own span renderer for an opaque colour drawn
// with OVER: each pixel moves from what it holds towards the colour by its
// coverage, rounded as Cairo rounds it. Only each row's covered span is
// visited, two pixels at a time, and the colour through each pixel's
// coverage is worked out once per colour, so a thin diagonal costs little
// more than its own pixels.
#pragma once

#include <cstdint>
#include <vector>

namespace cg {

class CoverageMask {
 public:
  CoverageMask() = default;
  // The covered pixels of `width` × `height` coverage values at `alpha`, a
  // row every `stride` bytes.
  CoverageMask(const std::uint8_t* alpha, int stride, int width, int height);

  // Composites the opaque `source` pixel through the mask onto the pixels
  // whose top-left one is `origin`, with rows `stride` pixels apart.
  void composite_opaque(std::uint32_t* origin, int stride, std::uint32_t source);

  std::size_t bytes() const { return spans_.size() * sizeof(Span) + alpha_.size() * 17; }

 private:
  struct Span {
    std::int16_t y, x, count;
    std::int32_t first;  // index of its first pixel in `alpha_`
  };
  std::vector<Span> spans_;
  std::vector<std::uint8_t> alpha_;
  // For the source last composited, each pixel's channels in 16-bit lanes:
  // the source times the coverage, and what is kept of the pixel under it
  // (255 − the coverage).
  std::uint32_t lit_source_ = 0;
  bool lit_ready_ = false;
  std::vector<std::uint16_t> lit_, keep_;
};

}  // namespace cg
