// The demo program's menu bar and documents on the headless host, run as a
// user runs it.
#include <gtest/gtest.h>

#include "program_run.h"

namespace {

const std::string kDemo = CAROMBLE_BINARY_DIR "/bin/trelkit-demo";
// The demo's window takes the focus once shown; a quit closes it.
const std::string kQuitLines =
    "windowDidBecomeKey\n"
    "windowDidBecomeMain\n"
    "TrelApplication.terminate\n"
    "Trying to quit\n"
    "delegate windowWillClose\n"
    "isReleasedWhenClosed\n"
    "TrelDisposeWindow OK\n"
    "Leaving TrelMain correctly\n";
// What the window's handlers report: its first redraw, then its close.
const std::string kDrawn = "demo: draw 320x200\n";
const std::string kClosed = "demo: close asked, agreed\ndemo: window disposed\n";

ProgramRun Demo(const ScratchDir& dir, const std::string& script,
                const std::vector<std::string>& args = {}) {
  return RunProgram(kDemo,
                    {{"CAROMBLE_HOST", "headless"},
                     {"CAROMBLE_SCRIPT", dir.file("run.script", script)},
                     {"CAROMBLE_CLOCK_START", ""}},
                    args);
}

TEST(DemoMenus, CtrlQAndTheQuitItemBothQuitThroughTheProtocol) {
  for (const char* script : {"1 key q command\n", "1 menu Quit\n", "1 quit\n"}) {
    ScratchDir dir;
    ProgramRun run = Demo(dir, script);
    EXPECT_EQ(run.out, "Finished launching\n" + kQuitLines) << script;
    EXPECT_EQ(run.err, kDrawn + kClosed) << script;
    EXPECT_EQ(run.status, 0) << script;
  }
}

TEST(DemoMenus, AKeyWithoutItsModifierIsNoKeyEquivalent) {
  ScratchDir dir;
  // q alone, and Ctrl+Shift+Q, choose nothing; the script's end then quits.
  ProgramRun run = Demo(dir, "1 key q\n2 key q command shift\n3 end\n");
  EXPECT_EQ(run.out, "Finished launching\n" + kQuitLines);
  EXPECT_EQ(run.status, 0);
}

TEST(DemoMenus, TheAboutItemCallsTheDemosProcedureOnce) {
  ScratchDir dir;
  ProgramRun run = Demo(dir, "1 menu About Trelkit Demo\n2 quit\n");
  EXPECT_EQ(run.out, "Finished launching\n" + kQuitLines);
  EXPECT_EQ(run.err, kDrawn + "demo: about chosen (aboutItem)\n" + kClosed);
  EXPECT_EQ(run.status, 0);
}

TEST(DemoMenus, HideAndOthersDoNoHarm) {
  ScratchDir dir;
  ProgramRun run = Demo(dir, "1 key h command\n1 key h command option\n1 menu Show all\n2 quit\n");
  EXPECT_EQ(run.out, "Finished launching\n" + kQuitLines);
  // Hide minimises the window; nothing answers Hide others or Show all, so
  // they are disabled: the first one's key is an ordinary key for the view,
  // and the second cannot be chosen.
  EXPECT_EQ(run.err, kDrawn + "demo: key 'h' modifiers 0x180000\n" +
                         "headless script line 3: menu item \"Show all\" is disabled\n" + kClosed);
  EXPECT_EQ(run.status, 0);
}

TEST(DemoMenus, DocumentsOnTheCommandLineArriveAfterLaunching) {
  ScratchDir dir;
  // Names are handed on as given: nothing is opened, resolved or checked.
  ProgramRun run = Demo(dir, "1 quit\n", {"notes.txt", "-v", "--", "-odd", "/no/such file"});
  EXPECT_EQ(run.out, "Finished launching\n3\nnotes.txt\n-odd\n/no/such file\n" + kQuitLines);
  EXPECT_EQ(run.err, "demo: open notes.txt\ndemo: open -odd\ndemo: open /no/such file\n" +
                         kDrawn + kClosed);
  EXPECT_EQ(run.status, 0);
}

TEST(DemoMenus, ADocumentNameThatIsNotUtf8ReachesTheHookAsItsBytes) {
  ScratchDir dir;
  const std::string name = dir.file("\xff\xfe.txt", "");
  ProgramRun run = Demo(dir, "1 quit\n", {name});
  // Both lines are text; the hook has the bytes that name the file (a
  // replacement character in their place would print as itself, not as
  // the escaped bytes).
  EXPECT_EQ(run.out, "Finished launching\n1\n" + dir.path() + "/\\xff\\xfe.txt\n" + kQuitLines);
  EXPECT_EQ(run.err, "demo: open " + dir.path() + "/\\xff\\xfe.txt\n" + kDrawn + kClosed);
  EXPECT_EQ(run.status, 0);
}

}  // namespace
