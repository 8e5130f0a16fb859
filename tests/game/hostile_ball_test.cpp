// Caromble with a ball picture that cannot be loaded: the game still runs
// and ends as asked, with an invisible ball, and says on stderr in one line
// which file failed and why; standard output keeps its path line.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "program_run.h"

namespace {

namespace fs = std::filesystem;

const fs::path kBundle = fs::path(CAROMBLE_BINARY_DIR) / "lib/caromble/Caromble.app";

struct BallCase {
  const char* name;
  std::function<void(const std::string& ball)> make;  // puts the ball file in place
  const char* problem;
};

void Write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(HostileBall, ABallThatCannotBeLoadedIsReportedAndTheGameRuns) {
  ScratchDir dir;
  const fs::path bundle = fs::path(dir.path()) / "Caromble.app";
  fs::copy(kBundle, bundle, fs::copy_options::recursive);
  const std::string ball = (bundle / "Contents/Resources/caromble2.png").string();
  const std::string script = dir.path() + "/quit.script";
  Write(script, "0.10 quit\n");
  std::vector<BallCase> cases = {
      {"directory", [](const std::string& b) { fs::create_directory(b); }, "not a regular file"},
      {"fifo", [](const std::string& b) { ASSERT_EQ(mkfifo(b.c_str(), 0600), 0); },
       "not a regular file"},
      {"symlink loop", [](const std::string& b) { fs::create_symlink(b, b); },
       "Too many levels of symbolic links"},
      {"/dev/zero", [](const std::string& b) { fs::create_symlink("/dev/zero", b); },
       "not a regular file"},
      {"JPEG bytes",
       [](const std::string& b) { Write(b, std::string("\xff\xd8\xff\xe0\0\x10JFIF\0", 12)); },
       "not a PNG image"},
  };
  // Root reads everything whatever the mode; only check where the mode holds.
  if (geteuid() != 0) {
    cases.push_back({"unreadable",
                     [](const std::string& b) {
                       Write(b, "\x89PNG\r\n\x1a\n");
                       ASSERT_EQ(chmod(b.c_str(), 0), 0);
                     },
                     "Permission denied"});
  }
  for (const BallCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(ball);
    c.make(ball);
    const ProgramRun run = RunProgram((bundle / "Contents/bin/caromble").string(),
                                      {{"CAROMBLE_HOST", "headless"}, {"CAROMBLE_SCRIPT", script}});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), ball);
    EXPECT_EQ(run.err, ball + ": " + c.problem + "\n");
  }
}

}  // namespace
