/// @file
/// Numbers as length-prefixed decimal texts.
#pragma once

#include <cstdint>

#include "api/api.h"
#include "toolbox/str255.h"

/// Stores the decimal form of `n` in `s`, with a leading '-' when negative.
CAROMBLE_API void NumToString(std::int32_t n, Str255& s);
/// Stores in `n` the number the decimal text `s` stands for: an optional
/// sign, then digits; reading stops at the first other character.
/// Out-of-range values wrap as 32-bit arithmetic does.
CAROMBLE_API void StringToNum(const Str255& s, std::int32_t& n);
