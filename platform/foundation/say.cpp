/*
 * Prints a message by its length, so no terminating zero is needed.
 */
#include "foundation/say.h"

#include <cstdio>

void Say(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}
