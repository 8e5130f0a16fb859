// Texts from outside that the window system shows, such as a bundle's name
// as the application menu's title and a window's fallback title, are cut
// as the length-prefixed strings of menus are: at most 255 bytes of UTF-8,
// never inside a character. A longer text cannot be read on screen, and
// laying out megabytes of it would hold up start-up.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "foundation/string.h"

inline constexpr std::size_t kMaxShownTextBytes = 255;

// `text` cut to at most kMaxShownTextBytes bytes, at the end of a character.
std::string_view ShownText(std::string_view text);
// The UTF-8 form of `s` (NSString::utf8) cut the same way; only the
// characters that are kept are converted. Empty for a null string.
std::string ShownText(const NSString* s);
