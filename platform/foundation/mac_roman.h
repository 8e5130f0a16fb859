// Mac OS Roman, the single-byte encoding of the classic system's text:
// ASCII below 0x80 and 128 characters above it, as the encoding defines
// them (0xA5 is U+2022 BULLET, 0xC6 U+2206 INCREMENT, 0xDB U+20AC EURO SIGN,
// 0xF0 U+F8FF, the private-use character of the system's maker's logo).
// Every byte has one character and every such character its one byte.
#pragma once

#include <cstdint>
#include <optional>

// The character of `byte`.
char32_t MacRomanToUnicode(std::uint8_t byte);

// The byte of `c`, or none when Mac OS Roman has no such character.
std::optional<std::uint8_t> UnicodeToMacRoman(char32_t c);
