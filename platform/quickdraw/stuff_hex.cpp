/*
 * Overwrites memory with hex digits, high nibble first, stopping at the first non-digit and
 * keeping what was already written.
 */
#include "quickdraw/raster_internal.h"

namespace {
int HexDigit(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

void StuffHex(void* thingPtr, ConstStr255Param s) {
  if (!thingPtr) return;
  auto* out = static_cast<unsigned char*>(thingPtr);
  for (std::size_t i = 0; i < s.length(); ++i) {
    const int d = HexDigit(s.chars()[i]);
    if (d < 0) return;
    // Each digit replaces one nibble, so after an odd count the last low nibble survives: "A" over
    // 0x35 gives 0xA5.
    unsigned char& byte = out[i / 2];
    byte = (i % 2 == 0) ? static_cast<unsigned char>((byte & 0x0F) | (d << 4))
                        : static_cast<unsigned char>((byte & 0xF0) | d);
  }
}
