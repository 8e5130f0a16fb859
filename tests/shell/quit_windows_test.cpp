// The quit protocol with registered windows, run through TrelMain on the
// headless host, and the handlers that change the window list under it.
#include <cstdio>

#include "shell_window_fixture.h"

namespace {

// Answers taken one per call from a list; after the list, 1.
std::vector<SInt32> g_answers;
SInt32 Answer(NSWindow*, void* user) {
  std::printf("[asked %s]\n", static_cast<const char*>(user));
  std::fflush(stdout);
  if (g_answers.empty()) return 1;
  SInt32 a = g_answers.front();
  g_answers.erase(g_answers.begin());
  return a;
}

void Dispose(NSWindow*, void* user) {
  std::printf("[dispose %s]\n", static_cast<const char*>(user));
  std::fflush(stdout);
}

NSWindow* g_window = nullptr;
// A mouse handler that settles a postponed close.
void CloseOnClick(NSView*, CGPoint, SInt32, void*) { TrelCloseWindow(g_window, false); }

class QuitTest : public ShellWindowTest {
 protected:
  void SetUp() override {
    ShellWindowTest::SetUp();
    g_answers.clear();
  }
  NSWindow* open(const char* name, TKCloseProcPtr close = Answer, bool visible = false) {
    NSWindow* w = TrelNewWindow(0, 0, 20, 20, name, visible);
    TrelSetWindowHandler(w, CloseOnClick, nullptr, nullptr, close, Dispose,
                         const_cast<char*>(name));
    return w;
  }
};

const char kStart[] = "Finished launching\n";
const char kEnd[] = "Leaving TrelMain correctly\n";
std::string Closed(const char* name) {
  return std::string("delegate windowWillClose\nisReleasedWhenClosed\n[dispose ") + name +
         "]\nTrelDisposeWindow OK\n";
}

TEST_F(QuitTest, AWindowWhoseHandlerAgreesIsClosedAndTheLoopEnds) {
  install("1 quit\n");
  open("w");
  EXPECT_EQ(run(), kStart + std::string("TrelApplication.terminate\nTrying to quit\n[asked w]\n") +
                       Closed("w") + kEnd);
  EXPECT_TRUE(TrelWindows.empty());
  EXPECT_EQ(host_->now(), 1'000'000);
}

TEST_F(QuitTest, AWindowWithoutHandlerIsClosedAndTheNextAttemptRunsInsideTheClose) {
  install("1 quit\n");
  open("w", nullptr);
  EXPECT_EQ(run(), kStart + std::string("TrelApplication.terminate\nTrying to quit\n") +
                       Closed("w") + "Trying to quit\n" + kEnd);
}

TEST_F(QuitTest, APostponedQuitStaysPendingUntilTheWindowIsClosed) {
  install("1 quit\n2 key a\n3 click 1 1\n");
  g_window = open("w", Answer, true);
  g_answers = {0};
  EXPECT_EQ(run(), kStart + std::string("windowDidBecomeKey\nwindowDidBecomeMain\n"
                                        "TrelApplication.terminate\n"
                                        "Trying to quit\n[asked w]\n"
                                        "Trying to quit\n"  // after the key press
                                        "Trying to quit\n"  // after its release
                                        ) +
                       Closed("w") +
                       "Trying to quit\n"   // from inside TrelCloseWindow
                       "Trying to quit\n"   // after the press that closed it
                       + kEnd);
}

TEST_F(QuitTest, ARefusalEndsTheAttemptAndTheNextQuitAsksAfresh) {
  install("1 quit\n2 quit\n");
  open("w");
  g_answers = {-1, 1};
  EXPECT_EQ(run(), kStart + std::string("TrelApplication.terminate\nTrying to quit\n[asked w]\n"
                                        "Quit was refused\n"
                                        "TrelApplication.terminate\nTrying to quit\n[asked w]\n") +
                       Closed("w") + kEnd);
}

TEST_F(QuitTest, AWindowThatNoLongerHoldsUpTheQuitStaysOpen) {
  install("1 quit\n");
  NSWindow* w = open("w");
  g_answers = {-2};
  EXPECT_EQ(run(), kStart + std::string("TrelApplication.terminate\nTrying to quit\n[asked w]\n") +
                       kEnd);
  ASSERT_EQ(TrelWindows.size(), 1u);
  EXPECT_TRUE(TrelWindows[0].closed);
  EXPECT_EQ(NSWindow::windows().size(), 1u);
  EXPECT_EQ(printed([] { TrelClobber(); }), "[dispose w]\n");
  (void)w;
}

TEST_F(QuitTest, WindowsAreAskedFromTheLastRegisteredToTheFirst) {
  install("1 quit\n");
  open("a");
  open("b");
  open("c");
  g_answers = {1, -2, 1};
  EXPECT_EQ(run(), kStart + std::string("TrelApplication.terminate\nTrying to quit\n[asked c]\n") +
                       Closed("c") + "[asked b]\n[asked a]\n" + Closed("a") + kEnd);
  ASSERT_EQ(TrelWindows.size(), 1u);
}

// The close box answered with -1 while a quit was pending: the quit is
// cancelled wholly, so the next quit asks the handlers that were asked
// before instead of skipping them and staying pending for ever.
TEST_F(QuitTest, ACloseBoxRefusalCancelsTheQuitAttemptWholly) {
  install("1 quit\n2 close\n3 quit\n");
  open("a");
  NSWindow* b = TrelNewWindow(0, 0, 20, 20, "b", true);
  TrelSetWindowHandler(b, nullptr, nullptr, nullptr, Answer, Dispose, const_cast<char*>("b"));
  g_answers = {0, 0, -1};  // both postpone, then b's close box refuses; then both agree
  EXPECT_EQ(run(), kStart + std::string("windowDidBecomeKey\nwindowDidBecomeMain\n"
                                        "TrelApplication.terminate\nTrying to quit\n"
                                        "[asked b]\n[asked a]\n"
                                        "delegate windowShouldClose\n[asked b]\n"
                                        "TrelApplication.terminate\nTrying to quit\n"
                                        "[asked b]\n") +
                       Closed("b") + "[asked a]\n" + Closed("a") + kEnd);
  EXPECT_TRUE(TrelWindows.empty());
}

// Handlers that change the window list while the shell is working on it.

std::vector<NSWindow*> g_made;
SInt32 RegisterManyAndStayOpen(NSWindow*, void*) {
  // Enough new entries that the list's storage moves.
  for (int i = 0; i < 64; ++i) {
    NSWindow* w = TrelNewWindow(0, 0, 5, 5, "", false);
    TrelSetWindowHandler(w, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    g_made.push_back(w);
  }
  return -2;
}

TEST_F(QuitTest, AHandlerThatRegistersWindowsDoesNotDisturbItsOwnEntry) {
  NSWindow* w = open("w", RegisterManyAndStayOpen);
  g_made.clear();
  TrelCloseWindow(w, true);
  ASSERT_EQ(TrelWindows.size(), 65u);
  EXPECT_EQ(TrelWindows[0].window, w);
  EXPECT_TRUE(TrelWindows[0].closed);
  EXPECT_TRUE(TrelWindows[0].closeAsked);
  for (std::size_t i = 1; i < TrelWindows.size(); ++i) {
    EXPECT_FALSE(TrelWindows[i].closed);
    EXPECT_FALSE(TrelWindows[i].closeAsked);
  }
}

SInt32 CloseItselfAndAgree(NSWindow* w, void*) {
  TrelCloseWindow(w, false);
  return 1;
}

TEST_F(QuitTest, AHandlerThatClosesItsOwnWindowEndsTheCallThere) {
  NSWindow* w = open("w", CloseItselfAndAgree);
  open("other");
  EXPECT_EQ(printed([&] { TrelCloseWindow(w, true); }), Closed("w"));
  ASSERT_EQ(TrelWindows.size(), 1u);
  EXPECT_FALSE(TrelWindows[0].closeAsked) << "no flag lands on another window's entry";
  // And from the close box: the window is already gone when the answer comes.
  NSWindow* v = open("v", CloseItselfAndAgree);
  EXPECT_EQ(printed([&] { deliver(host::EventKind::kCloseRequest, v); }),
            "delegate windowShouldClose\n" + Closed("v"));
  EXPECT_EQ(TrelWindows.size(), 1u);
}

SInt32 CloseItselfAndRefuse(NSWindow* w, void* user) {
  std::printf("[asked %s]\n", static_cast<const char*>(user));
  std::fflush(stdout);
  TrelCloseWindow(w, false);
  return -1;
}

// The handler disposed of its own window and still said no: the quit is
// cancelled, so the next quit asks the postponing window afresh instead of
// the first quit staying pending for ever.
TEST_F(QuitTest, ARefusalFromAHandlerThatClosedItsOwnWindowCancelsTheQuit) {
  install("1 quit\n2 quit\n");
  open("a");
  open("b", CloseItselfAndRefuse);
  g_answers = {0, 1};  // a postpones inside b's close, then agrees
  EXPECT_EQ(run(), kStart + std::string("TrelApplication.terminate\nTrying to quit\n[asked b]\n") +
                       Closed("b") + "Trying to quit\n[asked a]\nQuit was refused\n" +
                       "TrelApplication.terminate\nTrying to quit\n[asked a]\n" + Closed("a") +
                       kEnd);
  EXPECT_TRUE(TrelWindows.empty());
}

NSWindow* g_partner = nullptr;
void DisposeClosesPartner(NSWindow*, void* user) {
  std::printf("[dispose %s]\n", static_cast<const char*>(user));
  std::fflush(stdout);
  if (NSWindow* p = g_partner) {
    g_partner = nullptr;
    TrelCloseWindow(p, false);
  }
}

TEST_F(QuitTest, ADisposeHandlerThatClosesAnotherWindowDisposesEachOnce) {
  NSWindow* a = TrelNewWindow(0, 0, 5, 5, "", false);
  NSWindow* b = TrelNewWindow(0, 0, 5, 5, "", false);
  NSWindow* c = TrelNewWindow(0, 0, 5, 5, "", false);
  TrelSetWindowHandler(a, nullptr, nullptr, nullptr, nullptr, DisposeClosesPartner, (void*)"a");
  TrelSetWindowHandler(b, nullptr, nullptr, nullptr, nullptr, Dispose, (void*)"b");
  TrelSetWindowHandler(c, nullptr, nullptr, nullptr, nullptr, Dispose, (void*)"c");
  g_partner = b;
  EXPECT_EQ(printed([&] { TrelCloseWindow(a, false); }),
            "delegate windowWillClose\nisReleasedWhenClosed\n[dispose a]\n" + Closed("b") +
                "TrelDisposeWindow OK\n");
  ASSERT_EQ(TrelWindows.size(), 1u);
  EXPECT_EQ(TrelWindows[0].window, c);

  // At shutdown too: every window still registered when it starts is
  // disposed once, and none that has left the list is touched.
  NSWindow* d = TrelNewWindow(0, 0, 5, 5, "", false);
  TrelSetWindowHandler(c, nullptr, nullptr, nullptr, nullptr, DisposeClosesPartner, (void*)"c");
  TrelSetWindowHandler(d, nullptr, nullptr, nullptr, nullptr, Dispose, (void*)"d");
  g_partner = d;
  EXPECT_EQ(printed([] { TrelDisposeAllWindows(); }), "[dispose c]\n" + Closed("d"));
}

}  // namespace
