// The picture unit's own conversion of a platform string to UTF-8 bytes,
// with the same behaviour as the shell's.
#pragma once

#include <string>

#include "foundation/string.h"

namespace pict {

// The complete UTF-8 form of `s`; a character that has none (a lone
// surrogate) becomes "^". Empty for no string.
std::string CFStringToString(CFStringRef s);

}  // namespace pict
