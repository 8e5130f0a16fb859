// The two options both programs answer before they start, as every program
// on the desktop does: --help prints the usage, --version the program's
// name and version, each on stdout, and the program ends with status 0
// without opening a window. The first of them on the command line wins;
// after "--" every argument is a document. Any other argument is left to
// the kit, which takes it as a document name or an option it does not know.
#pragma once

#include <cstdio>
#include <cstring>

// True when the command line asked for --help or --version, which has then
// been answered: the program ends at once.
inline bool AnswerProgramOptions(int argc, char** argv, const char* program, const char* version,
                                 const char* usage) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) return false;
    if (std::strcmp(argv[i], "--help") == 0) {
      std::fputs(usage, stdout);
      return true;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("%s %s\n", program, version);
      return true;
    }
  }
  return false;
}
