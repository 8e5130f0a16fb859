// Outside text made safe to quote in a message: file names, script tokens,
// menu titles and anything else a user or a file chose. Printed raw, such
// bytes could move the cursor, retitle the terminal or clear it.
#pragma once

#include <string>
#include <string_view>

// `bytes` with every control character and every byte that is not part of
// valid UTF-8 written as a backslash escape: \n, \r, \t for those three,
// \\ for a backslash, \xHH for any other (ESC is "\x1b", a lone 0xff is
// "\xff"). Printable UTF-8 passes unchanged, so a name in any script reads
// as itself. C1 controls (U+0080 to U+009F), which some terminals obey, are
// escaped byte by byte too.
std::string PlainText(std::string_view bytes);
