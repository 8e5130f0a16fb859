// Both programs answer --help and --version as desktop programs do: on
// stdout, with status 0, before anything starts (no display is there, so a
// program that started would fail); the first of the two wins, and after
// "--" they are documents like any other argument.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_run.h"

namespace {

struct OptionCase {
  const char* program;
  std::vector<std::string> args;
  const char* out_starts;  // what stdout begins with; null: the program starts
};

const std::string kVersion = CAROMBLE_VERSION;

const OptionCase kCases[] = {
    {"caromble", {"--version"}, "caromble " CAROMBLE_VERSION "\n"},
    {"caromble", {"--help"}, "Usage: caromble [FILE...]\n"},
    {"caromble", {"game.pdf", "--version", "--help"}, "caromble " CAROMBLE_VERSION "\n"},
    {"caromble", {"--unknown", "--help", "--version"}, "Usage: caromble [FILE...]\n"},
    {"caromble", {"--", "--version"}, nullptr},
    {"caromble", {"--unknown"}, nullptr},
    {"caromble-classic", {"--version"}, "caromble-classic " CAROMBLE_VERSION "\n"},
    {"caromble-classic", {"--help"}, "Usage: caromble-classic\n"},
    {"caromble-classic", {"-x", "--version"}, "caromble-classic " CAROMBLE_VERSION "\n"},
    {"caromble-classic", {"--", "--help"}, nullptr},
};

TEST(ProgramOptions, HelpAndVersionAnswerOnStdoutWithoutStarting) {
  for (const OptionCase& c : kCases) {
    std::string args;
    for (const std::string& a : c.args) args += " " + a;
    SCOPED_TRACE(std::string(c.program) + args);
    ProgramRun run = RunProgram(std::string(CAROMBLE_BINARY_DIR "/bin/") + c.program,
                                {{"CAROMBLE_HOST", ""}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}},
                                c.args);
    if (c.out_starts) {
      EXPECT_EQ(run.out.rfind(c.out_starts, 0), 0u) << run.out;
      EXPECT_EQ(run.err, "");
      EXPECT_EQ(run.status, 0);
    } else {
      // It started, and found no display to open its window on.
      EXPECT_EQ(run.out, "");
      EXPECT_NE(run.err.find("no display"), std::string::npos) << run.err;
      EXPECT_EQ(run.status, 1);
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
