// A JPEG file rewritten to declare another size: its frame header's height
// and width are replaced, its scans left as they are. A decoder that trusts
// the header would size its buffers from it; a guarded one refuses it
// first. Header-only, no library needed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

inline std::vector<std::uint8_t> JpegDeclaring(std::vector<std::uint8_t> jpeg, std::uint16_t width,
                                               std::uint16_t height) {
  for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
    // A baseline or progressive frame header: marker, length, precision,
    // then height and width, big-endian.
    if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
      jpeg[i + 5] = static_cast<std::uint8_t>(height >> 8);
      jpeg[i + 6] = static_cast<std::uint8_t>(height);
      jpeg[i + 7] = static_cast<std::uint8_t>(width >> 8);
      jpeg[i + 8] = static_cast<std::uint8_t>(width);
      break;
    }
  }
  return jpeg;
}
