/*
 * Checks that entering a bundle's resources folder changes the process's current directory, does
 * nothing without a bundle, and ends the program when the folder is missing. Each test gets a
 * fresh temporary bundle directory, and the old current directory is restored afterwards because
 * it is shared by the whole process.
 */
#include "foundation/resources_folder.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

class ResourcesFolder : public testing::Test {
 protected:
  void SetUp() override {
    before_ = fs::current_path();
    gchar* dir = g_dir_make_tmp("resources-XXXXXX", nullptr);
    // Symbolic links are resolved here because current_path() reports the resolved path, and the
    // comparisons below would differ otherwise.
    root_ = fs::canonical(dir).string();
    g_free(dir);
    app_ = root_ + "/Demo.app";
    // Resources is left out on purpose: the test that needs it creates it, and the failure test
    // relies on its absence.
    g_mkdir_with_parents((app_ + "/Contents").c_str(), 0755);
  }
  void TearDown() override {
    // Must come before the removal, or the process would be left standing in a deleted directory.
    fs::current_path(before_);
    fs::remove_all(root_);
  }

  fs::path before_;
  std::string root_, app_;
};

TEST_F(ResourcesFolder, TheBundlesResourcesBecomeTheCurrentDirectory) {
  g_mkdir_with_parents((app_ + "/Contents/Resources").c_str(), 0755);
  NSBundle* bundle = NSBundle::createWithPath(app_);
  EnterResourcesFolder(bundle);
  EXPECT_EQ(fs::current_path(), fs::path(app_ + "/Contents/Resources"));
  bundle->release();
}

TEST_F(ResourcesFolder, NoBundleLeavesTheCurrentDirectory) {
  EnterResourcesFolder(nullptr);
  EXPECT_EQ(fs::current_path(), before_);
}

// Reading relative names from wherever the process happens to be would be
// wrong: the program stops with the run-time's input/output error status.
TEST_F(ResourcesFolder, AFolderThatCannotBeEnteredStopsTheProgramWithStatus74) {
  NSBundle* bundle = NSBundle::createWithPath(app_);
  // The call runs in a child process, so the exit does not end the test run.
  EXPECT_EXIT(EnterResourcesFolder(bundle), testing::ExitedWithCode(74),
              "^cannot enter the resources folder " + app_ +
                  "/Contents/Resources: No such file or directory\n$");
  EXPECT_EQ(fs::current_path(), before_);
  bundle->release();
}

}  // namespace
