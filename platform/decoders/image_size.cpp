/*
 * Words the first reason to refuse an image's dimensions: no pixels, a side too long, then too
 * many bytes.
 */
#include <string>

#include "decoders/image_decoders.h"

std::string decoders::ImageSizeProblem(std::uint64_t width, std::uint64_t height,
                                       const DecodeLimits& limits) {
  const std::string size = std::to_string(width) + " × " + std::to_string(height);
  if (width == 0 || height == 0) return "image of no pixels (" + size + ")";
  if (width > limits.max_side || height > limits.max_side) {
    const std::string side = std::to_string(limits.max_side);
    return "image larger than " + side + " × " + side + " pixels (" + size + ")";
  }
  // The side test comes first and bounds this product: 16384 × 16384 × 4 is 1 GiB, over the
  // pictures' 256 MiB.
  if (width * height * 4 > limits.max_bytes) {
    return "image larger than " + std::to_string(limits.max_bytes >> 20) + " MiB of pixels (" +
           size + ")";
  }
  return {};
}
