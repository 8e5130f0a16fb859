// The demo program on the headless host: what it prints, how it ends, and
// how it meets a broken bundle or environment.
#include <glib.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "program_run.h"

namespace {

const std::string kDemo = CAROMBLE_BINARY_DIR "/bin/trelkit-demo";
const std::string kBundle = CAROMBLE_BINARY_DIR "/lib/caromble/TrelkitDemo.app";
// The demo's window takes the focus once shown, and a quit closes it (its
// close handler agrees) before the loop ends.
const std::string kClosing =
    "TrelApplication.terminate\n"
    "Trying to quit\n"
    "delegate windowWillClose\n"
    "isReleasedWhenClosed\n"
    "TrelDisposeWindow OK\n"
    "Leaving TrelMain correctly\n";
const std::string kQuitLines =
    "Finished launching\n"
    "windowDidBecomeKey\n"
    "windowDidBecomeMain\n" + kClosing;
// What the window's handlers report on the way.
const std::string kWindowReport =
    "demo: draw 320x200\n"
    "demo: close asked, agreed\n"
    "demo: window disposed\n";

ProgramRun Headless(const std::string& program, const std::string& script_path) {
  return RunProgram(program, {{"CAROMBLE_HOST", "headless"},
                              {"CAROMBLE_SCRIPT", script_path},
                              {"CAROMBLE_CLOCK_START", ""}});
}

// A copy of the demo's bundle in `dir`, to break at will; returns the
// path of its executable.
std::string CopyBundle(const ScratchDir& dir) {
  std::string command = "cp -a '" + kBundle + "' '" + dir.path() + "/'";
  EXPECT_EQ(std::system(command.c_str()), 0);
  return dir.path() + "/TrelkitDemo.app/Contents/bin/trelkit-demo";
}

TEST(DemoProgram, AQuitAtOneSecondClosesTheWindowAndExitsCleanly) {
  ScratchDir dir;
  ProgramRun run = Headless(kDemo, dir.file("quit.script", "1.0 quit\n"));
  EXPECT_EQ(run.out, kQuitLines);
  EXPECT_EQ(run.err, kWindowReport);
  EXPECT_EQ(run.status, 0);
}

TEST(DemoProgram, WithoutAScriptTheRunEndsAtOnce) {
  ProgramRun run = Headless(kDemo, "");
  // The end comes before the window's focus does, and before any redraw.
  EXPECT_EQ(run.out, "Finished launching\n" + kClosing);
  EXPECT_EQ(run.status, 0);
}

TEST(DemoProgram, AMalformedScriptStopsItBeforeItStarts) {
  ScratchDir dir;
  ProgramRun run = Headless(kDemo, dir.file("bad.script", "1 click 3 4\n2 dance\n"));
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("bad.script:2: unknown action 'dance'"), std::string::npos) << run.err;
  EXPECT_EQ(run.status, 1);
}

TEST(DemoProgram, WithNoDisplayAndNoHostChosenItNamesTheVariable) {
  ProgramRun run = RunProgram(kDemo, {{"CAROMBLE_HOST", ""}, {"DISPLAY", ""},
                                      {"WAYLAND_DISPLAY", ""}});
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("CAROMBLE_HOST=headless"), std::string::npos) << run.err;
  EXPECT_EQ(run.status, 1);
}

TEST(DemoProgram, AResourcesFolderThatCannotBeEnteredStopsItWithStatus74) {
  ScratchDir dir;
  std::string exe = CopyBundle(dir);
  std::string resources = dir.path() + "/TrelkitDemo.app/Contents/Resources";
  ASSERT_EQ(std::system(("rm -rf '" + resources + "'").c_str()), 0);
  // Started through a symlink elsewhere, it still finds its own bundle.
  std::string link = dir.path() + "/demo";
  ASSERT_EQ(symlink(exe.c_str(), link.c_str()), 0);
  ProgramRun run = Headless(link, dir.file("quit.script", "1 quit\n"));
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "cannot enter the resources folder " + resources +
                         ": No such file or directory\n");
  EXPECT_EQ(run.status, 74);
}

TEST(DemoProgram, AMalformedInfoListIsReportedAndStartUpGoesOn) {
  ScratchDir dir;
  std::string exe = CopyBundle(dir);
  std::string plist = dir.path() + "/TrelkitDemo.app/Contents/Info.plist";
  ASSERT_TRUE(g_file_set_contents(
      plist.c_str(), "<plist>\n<dict>\n<key>NSMainNibFile</key>\n<string>Main</dict>\n", -1,
      nullptr));
  ProgramRun run = Headless(exe, dir.file("quit.script", "1 quit\n"));
  EXPECT_EQ(run.out, kQuitLines);
  EXPECT_EQ(run.err.rfind(plist + ": Error on line 4", 0), 0u) << run.err;
  EXPECT_EQ(run.err.substr(run.err.find('\n') + 1), kWindowReport) << run.err;
  EXPECT_EQ(run.status, 0);
}

TEST(DemoProgram, AMainNibNamedByTheInfoListIsLoadedOrReported) {
  ScratchDir dir;
  std::string exe = CopyBundle(dir);
  std::string contents = dir.path() + "/TrelkitDemo.app/Contents";
  ASSERT_TRUE(g_file_set_contents(
      (contents + "/Info.plist").c_str(),
      "<plist><dict><key>NSMainNibFile</key><string>MainMenu</string></dict></plist>", -1,
      nullptr));
  std::string script = dir.file("quit.script", "1 quit\n");

  ProgramRun missing = Headless(exe, script);
  EXPECT_EQ(missing.out, "Found nib name: MainMenu\nNib failed to load!\n" + kQuitLines);
  EXPECT_EQ(missing.status, 0);

  ASSERT_TRUE(g_file_set_contents((contents + "/Resources/MainMenu.nib").c_str(),
                                  "<interface/>\n", -1, nullptr));
  ProgramRun found = Headless(exe, script);
  EXPECT_EQ(found.out, "Found nib name: MainMenu\n" + kQuitLines);
  EXPECT_EQ(found.err, kWindowReport);
  EXPECT_EQ(found.status, 0);
}

}  // namespace
