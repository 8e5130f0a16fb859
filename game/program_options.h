// The options both programs answer before they start, as every program on
// the desktop does: --help prints the usage, --version the program's name
// and version, each on stdout, and the program ends with status 0 without
// opening a window. Any other word that begins with "-" is an option the
// program does not know: one line on stderr names it and points to --help,
// and the program ends with status 64 (EX_USAGE), before any window or
// display is touched.
//
// The words are read from the left and the first option decides, so
// "--help --bogus" prints the usage and "--bogus --help" is refused. After
// "--" every word is a document, and a lone "-" is a document name too, by
// the usual convention (it names standard input). Documents are left to the
// kit, which hands them to the program.
#pragma once

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/plain_text.h"
#include "foundation/say.h"

// The command-line usage error of <sysexits.h>.
inline constexpr int kStatusUsage = 64;

// The status to end the program with when the command line has been
// answered (--help, --version, or an option refused); nothing when the
// program is to start.
inline std::optional<int> AnswerProgramOptions(int argc, char** argv, const char* program,
                                               const char* version, const char* usage) {
  for (int i = 1; i < argc; ++i) {
    const char* word = argv[i];
    if (std::strcmp(word, "--") == 0) return std::nullopt;
    if (word[0] != '-' || word[1] == '\0') continue;
    if (std::strcmp(word, "--help") == 0) {
      // One Say per line, so the usage leaves as the program's other
      // messages do.
      std::string_view rest = usage;
      while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        Say(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
      }
      return 0;
    }
    if (std::strcmp(word, "--version") == 0) {
      Say(std::string(program) + " " + version);
      return 0;
    }
    std::fprintf(stderr, "%s: unknown option '%s' (see %s --help)\n", program,
                 PlainText(word).c_str(), program);
    return kStatusUsage;
  }
  return std::nullopt;
}
