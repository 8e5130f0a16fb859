/*
 * Converts 32-bit integers to and from Str255 decimal text.
 */
#include "toolbox/numbers.h"

#include <cstdio>

void NumToString(std::int32_t n, Str255& s) {
  // The longest text, "-2147483648", needs 11 characters and a terminator.
  char text[16];
  int length = std::snprintf(text, sizeof text, "%d", static_cast<int>(n));
  s.assign(std::string_view(text, static_cast<std::size_t>(length)));
}

void StringToNum(const Str255& s, std::int32_t& n) {
  // Characters start at index 1, after the length byte.
  std::size_t i = 1;
  std::size_t end = s.length() + 1;
  bool negative = false;
  if (i < end && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  // Unsigned, so overflow wraps rather than being undefined.
  std::uint32_t value = 0;
  for (; i < end && s[i] >= '0' && s[i] <= '9'; ++i) value = value * 10 + (s[i] - '0');
  n = static_cast<std::int32_t>(negative ? 0u - value : value);
}
