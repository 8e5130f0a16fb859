// Numbers read from text the way a user typed them: the whole text must be
// one number, with nothing but blanks around it. "12abc" is not a number, as
// opposed to the C library's habit of reading the leading digits only.
//
// The conversions never depend on the process's locale (GTK sets it from the
// environment), so "1.5" reads the same under every LC_NUMERIC.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// A decimal integer with an optional sign. Values beyond the 32-bit range
// saturate at its ends.
std::optional<std::int32_t> Int32FromText(std::string_view text);

// A real number in the C library's forms (decimal, exponent, hexadecimal).
// Values too large for a double saturate at ±DBL_MAX; infinities and NaNs
// are not numbers.
std::optional<double> RealFromText(std::string_view text);
