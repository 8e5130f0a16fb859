// A solid colour composited through a coverage mask onto premultiplied
// ARGB32 pixels with the OVER operator, in the arithmetic Cairo's image
// renderers end in for a stroke or fill of a solid colour (pixman's OVER of
// a solid through an A8 mask, and Cairo's own interpolation of an opaque
// colour, which agrees with it to the bit). Only each row's covered span is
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

  // Composites `source` (a premultiplied ARGB32 pixel) through the mask
  // onto the pixels whose top-left one is `origin`, with rows `stride`
  // pixels apart.
  void CompositeOver(std::uint32_t* origin, int stride, std::uint32_t source);

  std::size_t bytes() const { return spans_.size() * sizeof(Span) + alpha_.size() * 17; }

 private:
  struct Span {
    std::int16_t y, x, count;
    std::int32_t first;  // index of its first pixel in `alpha_`
  };
  std::vector<Span> spans_;
  std::vector<std::uint8_t> alpha_;
  // For the source last composited, each pixel's channels in 16-bit lanes:
  // the source through its coverage, and what the source leaves of the
  // destination (255 − the lit alpha).
  std::uint32_t lit_source_ = 0;
  std::vector<std::uint16_t> lit_, keep_;
};

}  // namespace cg
