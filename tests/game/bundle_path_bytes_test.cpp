// Caromble's bundle copied under a folder whose name is not UTF-8: the
// folder is the user's, so its bytes work as they are and the ball is
// found and drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "replay_run.h"
#include "replay_test.h"

namespace {

namespace fs = std::filesystem;

const fs::path kBundle = fs::path(CAROMBLE_BINARY_DIR) / "lib/caromble/Caromble.app";

// Binary mode keeps the image bytes exact. A file that cannot be opened gives an empty string.
std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class BundlePathBytes : public replay::ReplayTest {
 protected:
  void TearDown() override {
    // The path is set only once mkdtemp has succeeded, so a failed setup removes nothing.
    if (!folder_.empty()) fs::remove_all(folder_);
    replay::ReplayTest::TearDown();
  }
  fs::path folder_;
};

TEST_F(BundlePathBytes, ABundleUnderANonUtf8FolderKeepsItsBall) {
  // mkdtemp writes the final name over the X's, so this must be a writable array and not a pointer
  // to a literal.
  char scratch[] = "/tmp/caromble-bytes-XXXXXX";
  ASSERT_NE(mkdtemp(scratch), nullptr);
  folder_ = scratch;
  const fs::path moved = folder_ / "\xff\xfe" / "Caromble.app";
  // The copy does not create missing parent folders, so they have to exist first.
  fs::create_directories(moved.parent_path());
  fs::copy(kBundle, moved, fs::copy_options::recursive);

  const std::string script = "0.01 snapshot first_frame\n0.10 quit\n";
  // Both runs get the same script and the same starting clock, so that their frames can be
  // compared byte for byte.
  const std::map<std::string, std::string> env = {{"CAROMBLE_HOST", "headless"},
                                                   {"CAROMBLE_CLOCK_START", "100"}};
  const replay::Run here =
      keep(replay::RunProgram((kBundle / "Contents/bin/caromble").string(), script, env));
  const replay::Run there =
      keep(replay::RunProgram((moved / "Contents/bin/caromble").string(), script, env));
  ASSERT_EQ(here.status, 0);
  ASSERT_EQ(there.status, 0);
  ASSERT_FALSE(there.stdout_lines.empty());
  EXPECT_EQ(there.stdout_lines[0], (moved / "Contents/Resources/caromble2.png").string())
      << "the path line carries the folder's bytes";
  // Comparing inside EXPECT_TRUE keeps a failure from printing two whole images, as EXPECT_EQ
  // would.
  EXPECT_TRUE(Contents(there.frames_dir + "/first_frame.png") ==
              Contents(here.frames_dir + "/first_frame.png"))
      << "the moved bundle draws the same first frame, ball included";
}

}  // namespace
