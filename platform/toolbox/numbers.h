// Numbers as length-prefixed decimal texts.
#pragma once

#include <cstdint>

#include "toolbox/str255.h"

// The decimal form of `n`, with a leading '-' when negative.
void NumToString(std::int32_t n, Str255& s);
// The number a decimal text stands for: an optional sign, then digits;
// reading stops at the first other character. Out-of-range values wrap as
// 32-bit arithmetic does.
void StringToNum(const Str255& s, std::int32_t& n);
