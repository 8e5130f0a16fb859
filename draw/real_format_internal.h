// Reals written the way the underline report prints them: the run-time's
// default real format.
#pragma once

#include <string>

// A blank (or a minus sign), one digit, a point, sixteen decimals and a
// signed four-digit exponent: " 2.5000000000000000E+0000".
std::string FormatReal(double x);
