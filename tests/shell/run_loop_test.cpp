/*
 * Runs the shell's main loop on a headless host that plays a timed script, and compares the
 * printed trace, the host's clock and the shell's global variables with what is expected. SetUp
 * installs a host without a script and restarts the shell on it; a test that needs events swaps in
 * a scripted host with install() and then calls run(). Launch hooks must be set after SetUp,
 * because the restart clears them. The shell's state is global, so TearDown resets it before the
 * next case.
 */
#include "shell/run_loop.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "foundation/bundle.h"
#include "appkit/timer.h"
#include "host/headless/headless_host.h"
#include "shell/quit.h"
#include "shell/trelkit.h"
#include "trelkit_state.h"

namespace {

using host::headless::HeadlessHost;

// Collects what hooks and destructors report, in order and apart from the text captured on
// standard output.
std::string g_calls;

// Counts its own destruction.
class Tracked : public NSObject {
 protected:
  // Being protected, it keeps tests from deleting a Tracked directly; the object ends through its
  // reference count.
  ~Tracked() override { g_calls += "[freed]"; }
};

class RunLoopTest : public testing::Test {
 protected:
  void SetUp() override {
    g_calls.clear();
    host::Install(std::make_unique<HeadlessHost>(host::headless::Options{}));
    RestartTrelkit();
  }
  // The last pass's pool still holds its event until the shell is reset.
  void TearDown() override { ResetTrelkitState(); }
  HeadlessHost& install(const std::string& script) {
    // std::get throws if ParseScript returned something other than a list of actions, so a
    // mistyped script fails the case instead of running as an empty one.
    auto h = std::make_unique<HeadlessHost>(host::headless::Options{
        .script = std::get<std::vector<host::headless::ScriptAction>>(
            host::headless::ParseScript(script))});
    // Taken before the move, which leaves h null. The host belongs to host::Install afterwards,
    // and the caller only borrows it.
    HeadlessHost& ref = *h;
    host::Install(std::move(h));
    return ref;
  }
  // Runs the loop and returns what it printed.
  std::string run() {
    testing::internal::CaptureStdout();
    TrelMain();
    return testing::internal::GetCapturedStdout();
  }
};

TEST_F(RunLoopTest, StartUpMakesTheApplicationAndEntersTheResourcesFolder) {
  EXPECT_NE(dynamic_cast<TrelApplication*>(NSApp), nullptr);
  EXPECT_EQ(NSApp->delegate(), gAppDelegate.get());
  char cwd[PATH_MAX];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  // This test program is in no application bundle: its folder is its resources.
  EXPECT_EQ(std::string(cwd), NSBundle::mainBundle()->resourcePath());
  EXPECT_GE(NSAutoreleasePool::depth(), 1u);
}

TEST_F(RunLoopTest, AQuitWithNoWindowEndsTheLoopAfterOneAttempt) {
  HeadlessHost& h = install("1.0 quit\n");
  EXPECT_EQ(run(),
            "Finished launching\n"
            "TrelApplication.terminate\n"
            "Trying to quit\n"
            "Leaving TrelMain correctly\n");
  // Script times are seconds and the clock counts microseconds, so 1.0 becomes 1'000'000.
  EXPECT_EQ(h.now(), 1'000'000);
  EXPECT_FALSE(ShouldKeepRunning);
}

TEST_F(RunLoopTest, ATerminationSignalTakesTheQuitRoad) {
  HeadlessHost& h = install("2.5 end\n3 quit\n");
  EXPECT_EQ(run(),
            "Finished launching\n"
            "TrelApplication.terminate\n"
            "Trying to quit\n"
            "Leaving TrelMain correctly\n");
  // The clock stands at the signal's 2.5 s, which shows that the loop ended there and never waited
  // for the quit at 3 s.
  EXPECT_EQ(h.now(), 2'500'000);
}

// Sends terminate: by selector, with NSApp as the sender, instead of calling the method.
void QuitWhileLaunching() { NSApp->tryToPerform(sel_registerName("terminate:"), NSApp); }
void SecondHook() { g_calls += "[internal hook]"; }

TEST_F(RunLoopTest, LaunchHooksRunInOrderAndAQuitFromThemIsDropped) {
  HeadlessHost& h = install("4 quit\n");
  gOpenAppProc = QuitWhileLaunching;
  gInternalOpenAppProc = SecondHook;
  EXPECT_EQ(run(),
            "Finished launching\n"
            "TrelApplication.terminate\n"  // from the hook: dropped
            "TrelApplication.terminate\n"  // at 4 s: carried out
            "Trying to quit\n"
            "Leaving TrelMain correctly\n");
  EXPECT_EQ(g_calls, "[internal hook]");
  // Had the quit from the hook counted, the loop would have ended before the scripted one at 4 s.
  EXPECT_EQ(h.now(), 4'000'000);
}

void AutoreleaseOne() {
  // If the object were freed at once instead of being left to the pool, [freed] would come before
  // [made].
  autoreleased(new Tracked());
  g_calls += "[made]";
}

TEST_F(RunLoopTest, EachPassOfTheLoopHasAFreshPool) {
  install("1 key a\n2 quit\n");
  gOpenAppProc = AutoreleaseOne;
  // g_calls is checked before TearDown, so the release of the pool in ResetTrelkitState cannot be
  // what produced [freed].
  run();
  // Made while launching, freed when the first pass replaced the pool.
  EXPECT_EQ(g_calls, "[made][freed]");
}

TEST_F(RunLoopTest, TryQuitWithNoWindowStopsTheLoop) {
  // TryQuit is called outside the loop here, so the flags of a pending quit are set by hand.
  ShouldKeepRunning = true;
  QuitDesired = true;
  testing::internal::CaptureStdout();
  TryQuit();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Trying to quit\n");
  EXPECT_FALSE(ShouldKeepRunning);
}

TEST_F(RunLoopTest, TerminateOnlyMarksTheQuit) {
  QuitDesired = false;
  ShouldKeepRunning = true;
  testing::internal::CaptureStdout();
  NSApp->terminate(nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "TrelApplication.terminate\n");
  EXPECT_TRUE(QuitDesired);
  // The loop's flag is untouched: terminate only records the wish, and TryQuit is what stops the
  // loop.
  EXPECT_TRUE(ShouldKeepRunning);
  QuitDesired = false;
}

void Nothing() {}
void NothingWithTime(double) {}

// The tests' reset leaves nothing of a started, used shell behind.
TEST_F(RunLoopTest, TheResetPutsTheShellBackAsAtStart) {
  TrelCreateMenuBar();
  InternalBackgroundWithDuration(Nothing, NothingWithTime, 1);
  // One registered window fills both the shell's TrelWindows and the kit's own window list, and
  // both are checked below.
  TrelSetWindowHandler(TrelNewWindow(0, 0, 10, 10, "", false), nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr);
  gOpenAppProc = gInternalOpenAppProc = Nothing;
  QuitDesired = gIgnoreRepeat = true;
  ShouldKeepRunning = false;
  gCommandNumber = 3;
  // The first reading fixes the clock's origin, giving the reset something to forget.
  TrelSeconds();
  ResetTrelkitState();
  EXPECT_EQ(trelkit::pool, nullptr);
  EXPECT_EQ(NSAutoreleasePool::depth(), 0u);
  EXPECT_EQ(gAppDelegate, nullptr);
  EXPECT_EQ(NSApp->delegate(), nullptr);
  EXPECT_EQ(gCommandController, nullptr);
  EXPECT_EQ(gMainMenu, nullptr);
  EXPECT_EQ(NSApp->mainMenu(), nullptr);
  EXPECT_EQ(gWindowDelegate, nullptr);
  EXPECT_TRUE(TrelWindows.empty());
  EXPECT_TRUE(NSWindow::windows().empty());
  EXPECT_EQ(gTimer, nullptr);
  EXPECT_EQ(myTimerController, nullptr);
  EXPECT_EQ(NSTimer::scheduled_count(), 0u);
  EXPECT_EQ(gTimerCallback, nullptr);
  EXPECT_EQ(gTimerCallback2, nullptr);
  EXPECT_EQ(gOpenAppProc, nullptr);
  EXPECT_EQ(gInternalOpenAppProc, nullptr);
  EXPECT_TRUE(ShouldKeepRunning);
  EXPECT_FALSE(QuitDesired);
  EXPECT_FALSE(gIgnoreRepeat);
  EXPECT_EQ(gCommandNumber, 0);
  EXPECT_TRUE(CommandData.empty());
  // The clock has no origin: the next reading makes one.
  host::Current().sleep_until(host::Current().now() + 5'000'000);
  // With the old origin still in place, this reading would include the 5 s just slept.
  EXPECT_EQ(TrelSeconds(), 0.0);
}

TEST_F(RunLoopTest, ClobberReleasesTheLastPool) {
  install("0 quit\n");
  // The pool of the loop's last pass outlives TrelMain, so there is one for TrelClobber to
  // release.
  run();
  TrelClobber();
  EXPECT_EQ(trelkit::pool, nullptr);
  EXPECT_EQ(NSAutoreleasePool::depth(), 0u);
}

}  // namespace
