// The limits that every decoder of untrusted bytes enforces, and the size of
// the files read for them, in one place.
#pragma once

#include <cstddef>
#include <cstdint>

namespace decoders {

// How large an image a decoder may make; anything beyond is refused from its
// header, before any pixel is decoded or any pixel memory is taken.
struct DecodeLimits {
  std::uint32_t max_side;  // pixels a side
  std::size_t max_bytes;   // decoded pixel bytes, 4 a pixel
};

// Pictures: images wider or taller than 16384 pixels, or holding more than
// 256 MiB of decoded pixels whatever their sides, are refused.
constexpr DecodeLimits kPictureLimits{16384, std::size_t{256} << 20};
// Picture files (images and PDF documents) are refused beyond this size.
constexpr std::size_t kMaxFileBytes = std::size_t{256} << 20;

// The window icon is shown at a few dozen pixels: a larger one only costs
// memory, in the decoder and again in the window system's copy.
constexpr DecodeLimits kIconLimits{1024, std::size_t{4} << 20};
constexpr std::size_t kMaxIconFileBytes = std::size_t{16} << 20;

// Progressive JPEG files with more scans than this are refused.
constexpr int kMaxJpegScans = 1000;

}  // namespace decoders
