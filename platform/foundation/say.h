// The line writer for the program's own messages on standard output.
#pragma once

#include <string_view>

// Writes `line` (every byte, zero bytes included) and a newline to stdout
// and flushes it, so a reader on a pipe sees each message as it happens, in
// order with what goes to stderr.
void Say(std::string_view line);
