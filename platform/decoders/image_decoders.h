// Decoders of PNG and JPEG bytes in memory into Cairo image surfaces
// (CAIRO_FORMAT_ARGB32, premultiplied), within the limits of
// decode_limits.h. Each gives no surface for bytes that are not a complete
// image of its kind, with a short reason; none reads past the bytes it is
// given.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

#include "decoders/decode_limits.h"
#include "handles/cairo_handles.h"

namespace decoders {

// Cairo's ARGB32 is one native-endian 32-bit word per pixel; these are the
// byte positions of its channels.
constexpr bool kLittleEndian = std::endian::native == std::endian::little;
constexpr int kBlueByte = kLittleEndian ? 0 : 3;
constexpr int kGreenByte = kLittleEndian ? 1 : 2;
constexpr int kRedByte = kLittleEndian ? 2 : 1;
constexpr int kAlphaByte = kLittleEndian ? 3 : 0;

struct DecodedImage {
  CairoSurface surface;  // null when the bytes gave no image
  std::string problem;   // why not, e.g. "not a PNG image"; printable text
};

DecodedImage DecodePng(const std::uint8_t* bytes, std::size_t length,
                       const DecodeLimits& limits = kPictureLimits);
DecodedImage DecodeJpeg(const std::uint8_t* bytes, std::size_t length,
                        const DecodeLimits& limits = kPictureLimits);

// Why an image of `width` × `height` pixels may not be decoded within
// `limits`; empty when it may.
std::string ImageSizeProblem(std::uint64_t width, std::uint64_t height,
                             const DecodeLimits& limits = kPictureLimits);

}  // namespace decoders
