// The line writer for the program's own messages on standard output.
#pragma once

#include <string_view>

// Writes `line` (every byte, zero bytes included) and a newline to stdout.
// The line is handed to a writer thread, and Say returns once it has been
// written, so a reader on a pipe sees each message as it happens, in order
// with what goes to stderr. When nobody reads stdout (a pipe into a process
// that never reads it), Say stops waiting: the lines wait in a bounded
// queue, in order, and those past the bound are dropped and counted, so the
// program never stops in a write. The count is reported on stderr at exit
// by the guard of the standard streams (standard_streams.h).
void Say(std::string_view line);
