/*
 * Formats the magnitude and puts the sign in front afterwards, so negative zero keeps its minus;
 * NaN and the infinities return early.
 */
#include "draw/real_format_internal.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

std::string FormatReal(double x) {
  if (std::isnan(x)) return "Nan";
  if (std::isinf(x)) return x > 0 ? "+Inf" : "-Inf";
  char digits[40];
  std::snprintf(digits, sizeof digits, "%.16E", std::fabs(x));
  std::string s = digits;
  // printf gives at least two exponent digits; the format wants four.
  const std::size_t e = s.find('E');
  // atoi reads the sign too: "-05" gives -5, and the tail becomes "E-0005".
  const int exponent = std::atoi(s.c_str() + e + 1);
  char tail[16];
  std::snprintf(tail, sizeof tail, "E%c%04d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return (std::signbit(x) ? "-" : " ") + s.substr(0, e) + tail;
}
