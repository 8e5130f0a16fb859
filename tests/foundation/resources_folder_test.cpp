#include "foundation/resources_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <glib.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "handles/glib_handles.h"

namespace {

namespace fs = std::filesystem;

// Makes the folders of `relative` (names joined by '/') inside `base`, one
// at a time, so a path longer than the kernel takes in one call can be
// made, and leaves an empty file "marker" in the last one.
bool MakeFoldersByNames(const std::string& base, const std::string& relative) {
  int folder = open(base.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  std::size_t start = 0;
  while (folder >= 0 && start < relative.size()) {
    std::size_t end = std::min(relative.find('/', start), relative.size());
    const std::string name = relative.substr(start, end - start);
    mkdirat(folder, name.c_str(), 0755);
    const int next = openat(folder, name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    close(folder);
    folder = next;
    start = end + 1;
  }
  if (folder < 0) return false;
  const int marker = openat(folder, "marker", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  close(folder);
  if (marker < 0) return false;
  close(marker);
  return true;
}

// Removes everything inside the open folder `folder` (which it closes), at
// any depth, by names relative to each folder.
void EmptyFolder(int folder) {
  struct CloseDir {
    void operator()(DIR* d) const { closedir(d); }
  };
  std::unique_ptr<DIR, CloseDir> dir(fdopendir(folder));
  if (!dir) {
    close(folder);
    return;
  }
  while (dirent* entry = readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    const int child = openat(dirfd(dir.get()), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (child >= 0) {
      EmptyFolder(child);
      unlinkat(dirfd(dir.get()), name.c_str(), AT_REMOVEDIR);
    } else {
      unlinkat(dirfd(dir.get()), name.c_str(), 0);
    }
  }
}

class ResourcesFolder : public testing::Test {
 protected:
  void SetUp() override {
    before_ = fs::current_path();
    const GlibString dir(g_dir_make_tmp("resources-XXXXXX", nullptr));
    root_ = fs::canonical(dir.get()).string();
    app_ = root_ + "/Demo.app";
    g_mkdir_with_parents((app_ + "/Contents").c_str(), 0755);
  }
  void TearDown() override {
    fs::current_path(before_);
    // Folders deeper than one path can name are removed name by name.
    EmptyFolder(open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    fs::remove_all(root_);
  }

  fs::path before_;
  std::string root_, app_;
};

TEST_F(ResourcesFolder, TheBundlesResourcesBecomeTheCurrentDirectory) {
  g_mkdir_with_parents((app_ + "/Contents/Resources").c_str(), 0755);
  const Ref<NSBundle> bundle = adopt(NSBundle::create_with_path(app_));
  EnterResourcesFolder(bundle.get());
  EXPECT_EQ(fs::current_path(), fs::path(app_ + "/Contents/Resources"));
}

TEST_F(ResourcesFolder, NoBundleLeavesTheCurrentDirectory) {
  EnterResourcesFolder(nullptr);
  EXPECT_EQ(fs::current_path(), before_);
}

// Reading relative names from wherever the process happens to be would be
// wrong: the program stops with the run-time's input/output error status.
TEST_F(ResourcesFolder, AFolderThatCannotBeEnteredStopsTheProgramWithStatus74) {
  const Ref<NSBundle> bundle = adopt(NSBundle::create_with_path(app_));
  EXPECT_EXIT(EnterResourcesFolder(bundle.get()), testing::ExitedWithCode(74),
              "^cannot enter the resources folder " + app_ +
                  "/Contents/Resources: No such file or directory\n$");
  EXPECT_EQ(fs::current_path(), before_);
}

// The folder is entered whatever the length of its path: past a fixed
// buffer of 1024 bytes, and past the 4096 bytes the kernel takes in one
// call. The child that enters it finds the marker file made there.
TEST_F(ResourcesFolder, AFolderWithALongPathIsEntered) {
  for (const std::size_t length : {std::size_t{1100}, std::size_t{5000}}) {
    SCOPED_TRACE(length);
    const std::string top = std::to_string(length) + "/";
    const std::string app_end = "Deep.app", resources_end = "/Contents/Resources";
    // Folder names of at most 201 bytes, to the exact length.
    std::string folders;
    std::size_t left = length - (root_.size() + 1 + top.size() + app_end.size() + resources_end.size());
    for (; left > 202; left -= 201) folders += std::string(200, 'd') + "/";
    folders += std::string(left - 1, 'd') + "/";
    const std::string app = root_ + "/" + top + folders + app_end;
    ASSERT_EQ(app.size() + resources_end.size(), length);
    ASSERT_TRUE(MakeFoldersByNames(root_, top + folders + app_end + resources_end));
    const Ref<NSBundle> bundle = adopt(NSBundle::create_with_path(app));
    EXPECT_EXIT(
        {
          EnterResourcesFolder(bundle.get());
          std::exit(access("marker", F_OK) == 0 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "^$");
  }
}

// Each reason a folder cannot be entered gives the status and one line.
TEST_F(ResourcesFolder, EveryReasonAFolderCannotBeEnteredGivesStatus74AndALine) {
  const std::string resources = app_ + "/Contents/Resources";
  // A file where the folder should be.
  ASSERT_TRUE(g_file_set_contents(resources.c_str(), "", 0, nullptr));
  Ref<NSBundle> bundle = adopt(NSBundle::create_with_path(app_));
  EXPECT_EXIT(EnterResourcesFolder(bundle.get()), testing::ExitedWithCode(74),
              "^cannot enter the resources folder .*/Contents/Resources: Not a directory\n$");
  g_remove(resources.c_str());
  // A folder the process may not search (root may search any, so only when
  // the permission holds).
  g_mkdir(resources.c_str(), 0);
  if (access(resources.c_str(), X_OK) != 0) {
    EXPECT_EXIT(EnterResourcesFolder(bundle.get()), testing::ExitedWithCode(74),
                "^cannot enter the resources folder .*: Permission denied\n$");
  }
  g_rmdir(resources.c_str());
  // A name longer than any one folder's name may be.
  const std::string long_name = root_ + "/" + std::string(300, 'n') + ".app";
  bundle = adopt(NSBundle::create_with_path(long_name));
  EXPECT_EXIT(EnterResourcesFolder(bundle.get()), testing::ExitedWithCode(74),
              "^cannot enter the resources folder .*: File name too long\n$");
  // Control bytes in the folder's name are escaped in the line.
  bundle = adopt(NSBundle::create_with_path(root_ + "/a\x1b[2Jb.app"));
  EXPECT_EXIT(EnterResourcesFolder(bundle.get()), testing::ExitedWithCode(74),
              "^cannot enter the resources folder .*/a\\\\x1b\\[2Jb\\.app/Contents/Resources: "
              "No such file or directory\n$");
}

}  // namespace
