// A PNG file that declares any size and costs a few KiB: the header, the
// first row of a one-bit grey image in an uncompressed zlib block, and the
// end. A reader that trusts the header would take width × height × 4 bytes
// before it finds that the rows are missing; a guarded one refuses it from
// the header. Header-only, no library needed.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

inline std::uint32_t PngCrc(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : bytes) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc ^ 0xFFFFFFFFu;
}

inline std::string DeclaredPng(std::uint32_t width, std::uint32_t height) {
  auto be32 = [](std::uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 8), static_cast<char>(v)};
  };
  auto chunk = [&](const std::string& type, const std::string& data) {
    return be32(static_cast<std::uint32_t>(data.size())) + type + data + be32(PngCrc(type + data));
  };
  // One row: its filter byte and width / 8 bytes of black, capped so the
  // stored block's 16-bit length holds it.
  const std::uint32_t row = std::min<std::uint32_t>(1 + (width + 7) / 8, 60000);
  const std::string raw(row, '\0');
  std::uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  std::string zlib = {'\x78', '\x01', '\x01', static_cast<char>(row), static_cast<char>(row >> 8),
                      static_cast<char>(~row), static_cast<char>(~row >> 8)};
  zlib += raw + be32((b << 16) | a);
  const std::string header = be32(width) + be32(height) + std::string{1, 0, 0, 0, 0};
  return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", zlib) +
         chunk("IEND", "");
}
