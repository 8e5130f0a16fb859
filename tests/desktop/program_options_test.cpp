// Both programs answer --help and --version as desktop programs do: on
// stdout, with status 0, before anything starts (no display is there, so a
// program that started would fail with status 1). A word beginning with "-"
// that is no option they know is refused with one stderr line and status
// 64, also before anything starts. The first option on the line decides;
// after "--" every word is a document, and so is a lone "-".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_run.h"

namespace {

enum class Outcome {
  kAnswers,  // prints on stdout and ends with 0
  kRefuses,  // one stderr line and 64
  kStarts,   // the program starts, and finds no display
};

struct OptionCase {
  const char* program;
  std::vector<std::string> args;
  Outcome outcome;
  const char* said;  // what stdout begins with, or the whole stderr line
};

const std::string kVersion = CAROMBLE_VERSION;

constexpr auto kAnswers = Outcome::kAnswers;
constexpr auto kRefuses = Outcome::kRefuses;
constexpr auto kStarts = Outcome::kStarts;

const OptionCase kCases[] = {
    {"caromble", {"--version"}, kAnswers, "caromble " CAROMBLE_VERSION "\n"},
    {"caromble", {"--help"}, kAnswers, "Usage: caromble [FILE...]\n"},
    {"caromble", {"game.pdf", "--version", "--help"}, kAnswers, "caromble " CAROMBLE_VERSION "\n"},
    {"caromble", {"--help", "--bogus"}, kAnswers, "Usage: caromble [FILE...]\n"},
    {"caromble", {"-", "--version"}, kAnswers, "caromble " CAROMBLE_VERSION "\n"},
    {"caromble", {"--bogus"}, kRefuses, "caromble: unknown option '--bogus' (see caromble --help)\n"},
    {"caromble", {"--unknown", "--help", "--version"}, kRefuses,
     "caromble: unknown option '--unknown' (see caromble --help)\n"},
    {"caromble", {"game.pdf", "-x", "--", "--help"}, kRefuses,
     "caromble: unknown option '-x' (see caromble --help)\n"},
    {"caromble", {"--help=all"}, kRefuses,
     "caromble: unknown option '--help=all' (see caromble --help)\n"},
    // The refused word is quoted as plain text: no escape reaches the terminal.
    {"caromble", {"--\x1b]0;owned\x07\xff"}, kRefuses,
     "caromble: unknown option '--\\x1b]0;owned\\x07\\xff' (see caromble --help)\n"},
    {"caromble", {"--", "--version"}, kStarts, nullptr},
    {"caromble", {"--", "--bogus"}, kStarts, nullptr},
    {"caromble", {"-"}, kStarts, nullptr},
    {"caromble", {"game.pdf", "-"}, kStarts, nullptr},
    {"caromble-classic", {"--version"}, kAnswers, "caromble-classic " CAROMBLE_VERSION "\n"},
    {"caromble-classic", {"--help"}, kAnswers, "Usage: caromble-classic\n"},
    {"caromble-classic", {"-x"}, kRefuses,
     "caromble-classic: unknown option '-x' (see caromble-classic --help)\n"},
    {"caromble-classic", {"--bogus", "-x"}, kRefuses,
     "caromble-classic: unknown option '--bogus' (see caromble-classic --help)\n"},
    {"caromble-classic", {"-x", "--version"}, kRefuses,
     "caromble-classic: unknown option '-x' (see caromble-classic --help)\n"},
    {"caromble-classic", {"--", "--help"}, kStarts, nullptr},
    {"caromble-classic", {"-"}, kStarts, nullptr},
};

TEST(ProgramOptions, AnsweredOrRefusedBeforeAnythingStarts) {
  for (const OptionCase& c : kCases) {
    std::string args;
    for (const std::string& a : c.args) args += " " + a;
    SCOPED_TRACE(std::string(c.program) + args);
    // No display and no host named: a program that went past its options
    // would end with the no-display status 1.
    ProgramRun run = RunProgram(std::string(CAROMBLE_BINARY_DIR "/bin/") + c.program,
                                {{"CAROMBLE_HOST", ""}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}},
                                c.args);
    switch (c.outcome) {
      case Outcome::kAnswers:
        EXPECT_EQ(run.out.rfind(c.said, 0), 0u) << run.out;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.status, 0);
        break;
      case Outcome::kRefuses:
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.said);
        EXPECT_EQ(run.status, 64);
        break;
      case Outcome::kStarts:
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("no display"), std::string::npos) << run.err;
        EXPECT_EQ(run.status, 1);
        break;
    }
  }
}

TEST(ProgramOptions, TheHelpNamesBothOptionsAndTheVersionIsOneLine) {
  for (const char* program : {"caromble", "caromble-classic"}) {
    SCOPED_TRACE(program);
    const std::string path = std::string(CAROMBLE_BINARY_DIR "/bin/") + program;
    ProgramRun help = RunProgram(path, {}, {"--help"});
    EXPECT_NE(help.out.find("\n  --help "), std::string::npos);
    EXPECT_NE(help.out.find("\n  --version "), std::string::npos);
    EXPECT_EQ(RunProgram(path, {}, {"--version"}).out, std::string(program) + " " + kVersion + "\n");
  }
}

}  // namespace
