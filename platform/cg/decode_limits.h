// The limits that every decoder of untrusted bytes enforces, in one place.
#pragma once

#include <cstddef>
#include <cstdint>

namespace cg {

// Images wider or taller than this are refused before any pixel is decoded.
constexpr std::uint32_t kMaxImageSide = 16384;
// Images holding more decoded pixel bytes than this (4 bytes a pixel) are
// refused, whatever their sides.
constexpr std::size_t kMaxImageBytes = std::size_t{256} << 20;
// Files a data provider reads are refused beyond this size.
constexpr std::size_t kMaxFileBytes = std::size_t{256} << 20;

}  // namespace cg
