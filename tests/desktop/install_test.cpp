// `cmake --install` of the build into a prefix with a space and non-ASCII
// letters, under a DESTDIR: exactly the two programs and their desktop
// files arrive, nothing else of the tree, and the installed commands run
// from there and find their bundles.
#include <glib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "handles/glib_handles.h"
#include "program_run.h"

namespace {

// Starts with a slash because it is appended straight to the DESTDIR path, both by the install and
// by root(). It also sits between single quotes in the shell command, so it must not contain an
// apostrophe.
const std::string kPrefix = "/opt/Caromble Spiele/ünï";

// Every file and link below `dir`, as paths relative to it.
void ListFiles(const std::string& dir, const std::string& relative, std::set<std::string>& out) {
  GDir* d = g_dir_open(dir.c_str(), 0, nullptr);
  // A folder that can't be opened adds nothing, so a missing install shows up as an empty set in
  // the comparison.
  if (!d) return;
  while (const gchar* name = g_dir_read_name(d)) {
    const std::string path = dir + "/" + name;
    // The top call passes an empty relative path, which keeps a leading slash off the names: "bin"
    // first, then "bin/caromble" one level down.
    const std::string rel = relative.empty() ? name : relative + "/" + name;
    // The directory test follows links, so the second test is needed to record a link to a folder
    // as an entry of its own instead of descending through it. Empty folders leave no trace in the
    // set.
    if (g_file_test(path.c_str(), G_FILE_TEST_IS_DIR) &&
        !g_file_test(path.c_str(), G_FILE_TEST_IS_SYMLINK)) {
      ListFiles(path, rel, out);
    } else {
      out.insert(rel);
    }
  }
  g_dir_close(d);
}

std::set<std::string> ExpectedFiles() {
  std::set<std::string> files = {
      "bin/caromble",
      "bin/caromble-classic",
      "lib/caromble/Caromble.app/Contents/Info.plist",
      "lib/caromble/Caromble.app/Contents/bin/caromble",
      "lib/caromble/Caromble.app/Contents/lib/caromble-pdf.so",
      "lib/caromble/Caromble.app/Contents/lib/caromble-sound.so",
      "lib/caromble/Caromble.app/Contents/Resources/caromble2.png",
      "lib/caromble/Caromble.app/Contents/Resources/caromble2@2x.png",
      "lib/caromble/Caromble.app/Contents/Resources/org.caromble.Caromble.png",
      "lib/caromble/CarombleClassic.app/Contents/Info.plist",
      "lib/caromble/CarombleClassic.app/Contents/bin/caromble-classic",
      "lib/caromble/CarombleClassic.app/Contents/lib/caromble-sound.so",
      "lib/caromble/CarombleClassic.app/Contents/Resources/org.caromble.CarombleClassic.png",
      "share/doc/caromble/changelog.gz",
      "share/doc/caromble/copyright",
      "share/man/man6/caromble.6.gz",
      "share/man/man6/caromble-classic.6.gz",
  };
  for (const std::string id : {"org.caromble.Caromble", "org.caromble.CarombleClassic"}) {
    files.insert("share/applications/" + id + ".desktop");
    files.insert("share/metainfo/" + id + ".metainfo.xml");
    files.insert("share/icons/hicolor/scalable/apps/" + id + ".svg");
    files.insert("share/icons/hicolor/symbolic/apps/" + id + "-symbolic.svg");
    // For 16 and the first id this gives share/icons/hicolor/16x16/apps/org.caromble.Caromble.png.
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
      const std::string n = std::to_string(size);
      files.insert("share/icons/hicolor/" + n + "x" + n + "/apps/" + id + ".png");
    }
    // The window icon's smaller sizes, in the bundle beside the one its
    // Info list names.
    const std::string app = id == std::string("org.caromble.Caromble") ? "Caromble" : "CarombleClassic";
    for (int size : {16, 24, 32, 48, 64}) {
      const std::string n = std::to_string(size);
      files.insert("lib/caromble/" + app + ".app/Contents/Resources/icons/" + n + "x" + n + "/" + id +
                   ".png");
    }
  }
  return files;
}

// All tests here share one installed tree, made before the first of them and only read afterwards.
// Files a test needs to write go into a ScratchDir of its own, so the order of the tests doesn't
// matter.
class InstallTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    dest_ = new ScratchDir;
    // The install puts DESTDIR in front of the prefix, so files land in dest_ + kPrefix, the path
    // root() returns. The quotes keep the space in the prefix from splitting the argument; only
    // stdout is silenced, so error messages still show.
    std::string command = "DESTDIR='" + dest_->path() + "' '" CAROMBLE_CMAKE "' --install '" +
                          std::string(CAROMBLE_BINARY_DIR) + "' --prefix '" + kPrefix +
                          "' >/dev/null";
    // A failed install is only recorded here; each test asserts the flag first, so it stops before
    // looking at a partial tree.
    installed_ = std::system(command.c_str()) == 0;
  }
  static void TearDownTestSuite() {
    delete dest_;
    dest_ = nullptr;
  }
  // Dereferences dest_, so it may be called only between the suite's set-up and tear-down.
  static std::string root() { return dest_->path() + kPrefix; }

  static ScratchDir* dest_;
  static bool installed_;
};

ScratchDir* InstallTest::dest_ = nullptr;
bool InstallTest::installed_ = false;

TEST_F(InstallTest, OnlyTheProgramsAndTheirDesktopFilesAreInstalled) {
  ASSERT_TRUE(installed_);
  std::set<std::string> files;
  ListFiles(root(), "", files);
  // Comparing whole sets fails on a missing file as well as on an extra one.
  EXPECT_EQ(files, ExpectedFiles());
}

TEST_F(InstallTest, TheCommandsAreRelativeLinksToTheBundles) {
  ASSERT_TRUE(installed_);
  for (const std::string name : {"caromble", "caromble-classic"}) {
    // Reads the link's stored text without resolving it, and gives null when the command is a
    // regular file rather than a link.
    const GlibString target(g_file_read_link((root() + "/bin/" + name).c_str(), nullptr));
    ASSERT_NE(target, nullptr) << name;
    // An absolute target would begin with a slash and would lead out of the DESTDIR tree.
    EXPECT_EQ(target.get()[0], '.') << target.get();
  }
}

TEST_F(InstallTest, TheInstalledProgramsRunAndFindTheirBundles) {
  ASSERT_TRUE(installed_);
  ScratchDir run_dir;
  // The snapshot's name becomes the picture's file name, frame.png, which is checked after the
  // run.
  const std::string script = run_dir.file("quit.script", "0.5 snapshot frame\n1 quit\n");
  const std::map<std::string, std::string> env = {{"CAROMBLE_HOST", "headless"},
                                                  {"CAROMBLE_SCRIPT", script},
                                                  {"CAROMBLE_FRAMES", run_dir.path()},
                                                  {"CAROMBLE_CLOCK_START", ""}};
  ProgramRun game = RunProgram(root() + "/bin/caromble", env);
  EXPECT_EQ(game.status, 0) << game.err;
  // The ball's picture comes from the installed bundle.
  EXPECT_EQ(game.out.rfind(root() + "/lib/caromble/Caromble.app/Contents/Resources/caromble2.png\n",
                           0),
            0u)
      << game.out;
  EXPECT_TRUE(g_file_test((run_dir.path() + "/frame.png").c_str(), G_FILE_TEST_EXISTS));

  // This run ends through the q key instead of the script's quit. Its snapshot has another name
  // because both runs write to the same folder, where frame.png already lies.
  const std::string keys = run_dir.file("key.script", "0.5 snapshot classic\n1 key q\n");
  ProgramRun classic = RunProgram(root() + "/bin/caromble-classic",
                                  {{"CAROMBLE_HOST", "headless"},
                                   {"CAROMBLE_SCRIPT", keys},
                                   {"CAROMBLE_FRAMES", run_dir.path()},
                                   {"CAROMBLE_CLOCK_START", ""}});
  EXPECT_EQ(classic.status, 0) << classic.err;
  EXPECT_EQ(classic.out, "");
  EXPECT_TRUE(g_file_test((run_dir.path() + "/classic.png").c_str(), G_FILE_TEST_EXISTS));

  ProgramRun version = RunProgram(root() + "/bin/caromble", {}, {"--version"});
  EXPECT_EQ(version.out, "caromble " CAROMBLE_VERSION "\n");
}

}  // namespace
