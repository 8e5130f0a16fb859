// Decoders of PNG and JPEG bytes in memory into Cairo image surfaces
// (CAIRO_FORMAT_ARGB32, premultiplied), within the limits of
// decode_limits.h. Each gives null for bytes that are not a complete image
// of its kind; none reads past the bytes it is given.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "handles/cairo_handles.h"

namespace cg {

// Cairo's ARGB32 is one native-endian 32-bit word per pixel; these are the
// byte positions of its channels.
constexpr bool kLittleEndian = std::endian::native == std::endian::little;
constexpr int kBlueByte = kLittleEndian ? 0 : 3;
constexpr int kGreenByte = kLittleEndian ? 1 : 2;
constexpr int kRedByte = kLittleEndian ? 2 : 1;
constexpr int kAlphaByte = kLittleEndian ? 3 : 0;

CairoSurface DecodePng(const std::uint8_t* bytes, std::size_t length);
CairoSurface DecodeJpeg(const std::uint8_t* bytes, std::size_t length);

// True when an image of `width` × `height` pixels may be decoded.
bool ImageSizeAllowed(std::uint64_t width, std::uint64_t height);

}  // namespace cg
