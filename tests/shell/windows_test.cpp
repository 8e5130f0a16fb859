/*
 * Checks how the window shell creates, registers, closes and disposes windows, and how that ties
 * in with focus and quitting. Typically a test creates a window, enters it in TrelWindows through
 * TrelSetWindowHandler, then delivers a host event or calls the shell directly inside printed().
 * The close and dispose handlers write to the same standard output as the shell, so comparing the
 * exact text checks the order of steps as well as their presence. Asking state lives in the
 * TrelWindows entries and the pending quit in QuitDesired, which some tests set by hand to start
 * in the middle of an attempt.
 */
#include <cstdio>

#include "shell_window_fixture.h"

namespace {

using host::EventKind;

// Close handlers: each says on standard output that it was asked, so the
// tests see it among the shell's own lines, and answers what it is told.
SInt32 g_answer = 1;
// The user data is read as a C string or null. A test that registers something else, such as
// &g_seen, must not let this handler or Dispose run. The answer comes from g_answer, so a test
// that gets here sets it first.
SInt32 AnswerClose(NSWindow*, void* user) {
  std::printf("[asked %s]\n", user ? static_cast<const char*>(user) : "");
  std::fflush(stdout);
  return g_answer;
}

void Dispose(NSWindow*, void* user) {
  std::printf("[dispose %s]\n", user ? static_cast<const char*>(user) : "");
  std::fflush(stdout);
}

// These serve as known function pointers to compare with what the view stored; no test here looks
// for their marks in g_seen.
void Mouse(NSView*, CGPoint, SInt32, void*) { g_seen += "[mouse]"; }
void Draw(NSView*, CGContextRef, CGRect, void*) { g_seen += "[draw]"; }

// Fixes the screen at 1440 by 900, so the expected window positions can be worked out by hand.
class TallScreenHost : public host::headless::HeadlessHost {
 public:
  TallScreenHost() : HeadlessHost(host::headless::Options{.end_after_script = false}) {}
  host::ScreenRect screen_frame() override { return {0, 0, 1440, 900}; }
};

using WindowsTest = ShellWindowTest;

TEST_F(WindowsTest, NewWindowPlacesItsContentAreaFromTheScreensTopLeft) {
  auto h = std::make_unique<TallScreenHost>();
  // Install takes over the unique_ptr, so the plain pointer has to be fetched before the move.
  TallScreenHost* tall = h.get();
  host::Install(std::move(h));
  NSWindow* w = TrelNewWindow(0, 0, 512, 342, "", true);
  NSRect r = w->content_rect();
  EXPECT_EQ(r.x, 0);
  // content_rect counts y upwards from the bottom of the screen: 900 - 0 - 342 = 558. The request
  // passed to the host counts from the top, so there the same window has y 0.
  EXPECT_EQ(r.y, 558);
  EXPECT_EQ(r.width, 512);
  EXPECT_EQ(r.height, 342);
  // 15 is 1 + 2 + 4 + 8: titled, closable, miniaturizable and resizable.
  EXPECT_EQ(w->styleMask(), 15u);
  const auto* state = tall->window(w->host_window());
  EXPECT_EQ(state->request.content.x, 0);
  EXPECT_EQ(state->request.content.y, 0);
  EXPECT_TRUE(state->shown);
  // The content view is a TrelView filling the content area.
  NSView* v = w->contentView();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(std::string(v->className()), "TrelView");
  EXPECT_EQ(v->frame().x, 0);
  EXPECT_EQ(v->frame().y, 0);
  EXPECT_EQ(v->frame().width, 512);
  EXPECT_EQ(v->frame().height, 342);
  // Not registered yet.
  EXPECT_EQ(GetTrelWindowIndex(w), -1);
  EXPECT_EQ(w->delegate(), nullptr);

  NSWindow* hidden = TrelNewWindow(100, 50, 20, 10, "h", false);
  EXPECT_EQ(hidden->content_rect().y, 900 - 50 - 10);
  EXPECT_FALSE(tall->window(hidden->host_window())->shown);
}

TEST_F(WindowsTest, TitlesAreUtf8AndOtherBytesShowAsMacRoman) {
  NSWindow* a = TrelNewWindow(0, 0, 10, 10, "Caf\xc3\xa9", false);
  EXPECT_EQ(a->title()->utf8(), "Caf\xc3\xa9");
  // A lone 0x8e is not valid UTF-8, so the title is read as Mac Roman, where that byte is é. The
  // result equals the title given as UTF-8 above.
  NSWindow* b = TrelNewWindow(0, 0, 10, 10, "Caf\x8e", false);
  EXPECT_EQ(b->title()->utf8(), "Caf\xc3\xa9");
  std::string long_title(300, 'x');
  NSWindow* c = TrelNewWindow(0, 0, 10, 10, long_title.c_str(), false);
  // The 300 characters are cut to 255.
  EXPECT_EQ(c->title()->length(), 255);
}

TEST_F(WindowsTest, RegistrationStoresTheEntryAndMakesTheOneDelegate) {
  NSWindow* w = TrelNewWindow(0, 0, 10, 10, "", false);
  // Comes before the real registration, so the size of 1 below also shows that a null window adds
  // no entry.
  TrelSetWindowHandler(nullptr, Mouse, nullptr, nullptr, nullptr, nullptr, nullptr);  // ignored
  TrelSetWindowHandler(w, Mouse, nullptr, Draw, AnswerClose, Dispose, &g_seen);
  ASSERT_EQ(TrelWindows.size(), 1u);
  const TrelWindowDataRec& e = TrelWindows[0];
  EXPECT_EQ(e.window, w);
  EXPECT_EQ(e.closeProc, AnswerClose);
  EXPECT_EQ(e.disposeProc, Dispose);
  EXPECT_EQ(e.userData, &g_seen);
  EXPECT_EQ(e.activateProc, nullptr);
  EXPECT_NE(gWindowDelegate, nullptr);
  EXPECT_EQ(w->delegate(), gWindowDelegate.get());
  auto* view = static_cast<TrelView*>(w->contentView());
  EXPECT_EQ(view->mouseProc, Mouse);
  EXPECT_EQ(view->drawProc, Draw);
  EXPECT_EQ(view->userDataPtr, &g_seen);
  EXPECT_TRUE(view->needsDisplay()) << "a draw handler marks the window";

  // Again, with no view handler: one entry, the new handlers, flags
  // cleared, the view's handlers left as they were.
  TrelWindows[0].closed = true;
  TrelWindows[0].closeAsked = true;
  TrelWindows[0].activateProc = [](bool) {};
  WindowDelegate* first = gWindowDelegate.get();
  TrelSetWindowHandler(w, nullptr, nullptr, nullptr, nullptr, Dispose, nullptr);
  ASSERT_EQ(TrelWindows.size(), 1u);
  EXPECT_EQ(TrelWindows[0].closeProc, nullptr);
  EXPECT_EQ(TrelWindows[0].userData, nullptr);
  EXPECT_FALSE(TrelWindows[0].closed);
  EXPECT_FALSE(TrelWindows[0].closeAsked);
  EXPECT_NE(TrelWindows[0].activateProc, nullptr) << "kept when registering again";
  EXPECT_EQ(view->mouseProc, Mouse);
  EXPECT_EQ(gWindowDelegate.get(), first);
}

TEST_F(WindowsTest, AContentViewOfAnotherClassGetsNoHandlersButTheWindowIsRegistered) {
  NSWindow* w = TrelNewWindow(0, 0, 10, 10, "", false);
  // A plain NSView has no fields for the handlers, so registration must tell the class of the
  // content view before it stores anything there.
  w->setContentView(make<NSView>(NSRect{0, 0, 1, 1}).get());
  TrelSetWindowHandler(w, Mouse, nullptr, Draw, nullptr, nullptr, nullptr);
  EXPECT_EQ(GetTrelWindowIndex(w), 0);
  EXPECT_EQ(w->delegate(), gWindowDelegate.get());
}

TEST_F(WindowsTest, TheOlderEntryPointWarnsFirstThenRegisters) {
  NSWindow* w = TrelNewWindow(0, 0, 10, 10, "", false);
  std::string out = printed([&] { TrelWindow(w, Mouse, nullptr, nullptr, nullptr, nullptr, nullptr); });
  EXPECT_EQ(out, "Warning: replace TrelWindow by TrelSetWindowHandler\n");
  EXPECT_EQ(GetTrelWindowIndex(w), 0);
  EXPECT_EQ(static_cast<TrelView*>(w->contentView())->mouseProc, Mouse);
}

TEST_F(WindowsTest, RemovingTheMiddleWindowKeepsTheOthersInOrder) {
  NSWindow* a = TrelNewWindow(0, 0, 10, 10, "", false);
  NSWindow* b = TrelNewWindow(0, 0, 10, 10, "", false);
  NSWindow* c = TrelNewWindow(0, 0, 10, 10, "", false);
  for (NSWindow* w : {a, b, c}) TrelSetWindowHandler(w, nullptr, nullptr, nullptr, nullptr, Dispose, (void*)"x");
  // Passing false closes without asking. The index of c drops from 2 to 1, so an index held across
  // a close goes stale and has to be looked up again from the window.
  std::string out = printed([&] { TrelCloseWindow(b, false); });
  EXPECT_EQ(out,
            "delegate windowWillClose\n"
            "isReleasedWhenClosed\n"
            "[dispose x]\n"
            "TrelDisposeWindow OK\n");
  ASSERT_EQ(TrelWindows.size(), 2u);
  EXPECT_EQ(TrelWindows[0].window, a);
  EXPECT_EQ(TrelWindows[1].window, c);
  EXPECT_EQ(GetTrelWindowIndex(c), 1);
}

TEST_F(WindowsTest, CloseBoxWithoutCloseHandlerClosesAndTheProgramGoesOn) {
  install("1 close\n2 key a\n3 quit\n");
  NSWindow* w = TrelNewWindow(0, 0, 10, 10, "", true);
  TrelSetWindowHandler(w, Mouse, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(run(),
            "Finished launching\n"
            "windowDidBecomeKey\n"
            "windowDidBecomeMain\n"
            "delegate windowShouldClose\n"
            "delegate windowWillClose\n"
            "isReleasedWhenClosed\n"
            "TrelDisposeWindow OK\n"
            "TrelApplication.terminate\n"
            "Trying to quit\n"
            "Leaving TrelMain correctly\n");
  EXPECT_TRUE(TrelWindows.empty());
  EXPECT_TRUE(NSWindow::windows().empty());
  // The clock counts microseconds: 3'000'000 is the quit at second 3. Had the close at second 1
  // ended the loop, the clock would have stopped earlier.
  EXPECT_EQ(host_->now(), 3'000'000) << "closing the last window did not end the program";
}

struct CloseBoxCase {
  SInt32 answer;
  bool closes;
};
// Positive answers let the window close; zero and negative ones keep it open.
constexpr CloseBoxCase kCloseBox[] = {{1, true}, {2, true}, {0, false}, {-2, false}, {-7, false}};

TEST_F(WindowsTest, CloseBoxAsksTheCloseHandlerWhichDecides) {
  for (const CloseBoxCase& c : kCloseBox) {
    NSWindow* w = TrelNewWindow(0, 0, 10, 10, "", false);
    TrelSetWindowHandler(w, nullptr, nullptr, nullptr, AnswerClose, nullptr, (void*)"box");
    g_answer = c.answer;
    std::string out = printed([&] { deliver(EventKind::kCloseRequest, w); });
    // The question falls between windowShouldClose and windowWillClose, so a refusal ends the
    // output right after it.
    std::string asked = "delegate windowShouldClose\n[asked box]\n";
    EXPECT_EQ(out, c.closes ? asked + "delegate windowWillClose\nisReleasedWhenClosed\n"
                                      "TrelDisposeWindow OK\n"
                            : asked)
        << "answer " << c.answer;
    EXPECT_EQ(TrelWindows.size(), c.closes ? 0u : 1u);
    if (!c.closes) {
      EXPECT_FALSE(TrelWindows[0].closed) << "the close box never counts a window as closed";
      // Closes the refused window without asking again. Otherwise its entry would remain and the
      // next case would count one window too many.
      TrelCloseWindow(w, false);
    }
  }
}

TEST_F(WindowsTest, CloseBoxOfAWindowKeptWhenClosedCountsItAsClosed) {
  NSWindow* w = TrelNewWindow(0, 0, 10, 10, "", false);
  w->setReleasedWhenClosed(false);
  // The owner takes over the reference the window was created with and extra adds another, making
  // 2. A release during the close would show as 1, and the window would still be alive to be
  // inspected.
  const Ref<NSWindow> owner = adopt(w), extra = retained(w);
  TrelSetWindowHandler(w, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  std::string out = printed([&] { deliver(EventKind::kCloseRequest, w); });
  EXPECT_EQ(out, "delegate windowShouldClose\ndelegate windowWillClose\nTrelDisposeWindow OK\n");
  EXPECT_EQ(w->retainCount(), 2u) << "not released by the close";
}

TEST_F(WindowsTest, AWindowOutsideTheListIsLeftAloneOrAllowedToClose) {
  NSWindow* w = TrelNewWindow(0, 0, 10, 10, "", false);
  // Neither an unregistered window nor null prints anything, and the window stays in the
  // application's list.
  EXPECT_EQ(printed([&] { TrelCloseWindow(w, true); TrelCloseWindow(nullptr, false); }), "");
  EXPECT_EQ(NSWindow::windows().size(), 1u);
  // Neither call may reach an entry: the first notification names a window without one, the second
  // is null.
  DoActivate(make<NSNotification>("x", w).get(), true);
  DoActivate(nullptr, true);
  EXPECT_EQ(printed([&] { InternalTrelDisposeWindow(w, false); }), "TrelDisposeWindow failed!\n");
  // With the shell's delegate but no entry, the close box may close it.
  if (!gWindowDelegate) {
    NSWindow* r = TrelNewWindow(0, 0, 1, 1, "", false);
    TrelSetWindowHandler(r, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  }
  w->setDelegate(gWindowDelegate.get());
  // Without an entry there is no handler to ask, so the close goes through, and only the disposal
  // at the end reports that it found nothing.
  EXPECT_EQ(printed([&] { deliver(EventKind::kCloseRequest, w); }),
            "delegate windowShouldClose\n"
            "delegate windowWillClose\n"
            "isReleasedWhenClosed\n"
            "TrelDisposeWindow failed!\n");
}

void Activate(bool active) { g_seen += active ? "[active]" : "[inactive]"; }

TEST_F(WindowsTest, FocusChangesPrintTheNoticesAndCallTheActivateHandler) {
  NSWindow* w = TrelNewWindow(0, 0, 10, 10, "", true);
  TrelSetWindowHandler(w, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  TrelWindows[0].activateProc = Activate;
  std::string out = printed([&] {
    pump();  // the focus that showing it brought
    deliver(EventKind::kFocusOut, w);
  });
  EXPECT_EQ(out,
            "windowDidBecomeKey\n"
            "windowDidBecomeMain\n"
            "windowDidResignKey\n"
            "windowDidResignMain\n");
  // Gaining or losing focus sends two notices, one for key and one for main, and the handler runs
  // for each, hence the doubled marks.
  EXPECT_EQ(g_seen, "[active][active][inactive][inactive]");
  host::InputEvent resize;
  resize.kind = EventKind::kResized;
  resize.window = w->host_window();
  resize.width = 30;
  resize.height = 20;
  EXPECT_EQ(printed([&] { deliver(resize); }), "windowDidResize\n");
}

TEST_F(WindowsTest, AskingTwiceInOneQuitAttemptCallsTheHandlerOnce) {
  NSWindow* w = TrelNewWindow(0, 0, 10, 10, "", false);
  TrelSetWindowHandler(w, nullptr, nullptr, nullptr, AnswerClose, nullptr, (void*)"w");
  g_answer = 0;
  QuitDesired = true;
  // The first call asks, gets 0 and sets closeAsked; the second sees the flag and returns without
  // asking, so the handler's line appears once.
  EXPECT_EQ(printed([&] { TrelCloseWindow(w, true); TrelCloseWindow(w, true); }), "[asked w]\n");
  EXPECT_TRUE(TrelWindows[0].closeAsked);
  // Closing without asking settles it, and during a pending quit runs the
  // next attempt at once.
  EXPECT_EQ(printed([&] { TrelCloseWindow(w, false); }),
            "delegate windowWillClose\n"
            "isReleasedWhenClosed\n"
            "TrelDisposeWindow OK\n"
            "Trying to quit\n");
  // The only window is gone, so nothing holds up the new attempt and the loop is told to stop.
  EXPECT_FALSE(ShouldKeepRunning);
}

TEST_F(WindowsTest, CancellingClearsEveryAskedFlagAndTheQuit) {
  NSWindow* a = TrelNewWindow(0, 0, 10, 10, "", false);
  NSWindow* b = TrelNewWindow(0, 0, 10, 10, "", false);
  TrelSetWindowHandler(a, nullptr, nullptr, nullptr, AnswerClose, nullptr, nullptr);
  TrelSetWindowHandler(b, nullptr, nullptr, nullptr, AnswerClose, nullptr, nullptr);
  TrelWindows[0].closeAsked = TrelWindows[1].closeAsked = true;
  QuitDesired = true;
  // The window given is null, yet the flags of both entries are cleared: cancelling concerns the
  // whole quit attempt, not one window.
  TrelCancelCloseWindow(nullptr);
  EXPECT_FALSE(TrelWindows[0].closeAsked);
  EXPECT_FALSE(TrelWindows[1].closeAsked);
  EXPECT_FALSE(QuitDesired);
}

TEST_F(WindowsTest, ShutdownDisposesEveryRegisteredWindowOnceInListOrder) {
  NSWindow* a = TrelNewWindow(0, 0, 10, 10, "", false);
  NSWindow* b = TrelNewWindow(0, 0, 10, 10, "", false);
  NSWindow* c = TrelNewWindow(0, 0, 10, 10, "", false);
  TrelSetWindowHandler(a, nullptr, nullptr, nullptr, nullptr, Dispose, (void*)"a");
  TrelSetWindowHandler(b, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  TrelSetWindowHandler(c, nullptr, nullptr, nullptr, nullptr, Dispose, (void*)"c");
  // Only the dispose handlers run, with none of the notices of a normal close; b has no handler
  // and is passed over silently.
  EXPECT_EQ(printed([] { TrelDisposeAllWindows(); }), "[dispose a]\n[dispose c]\n");
  EXPECT_EQ(TrelWindows.size(), 3u) << "entries stay";
  EXPECT_EQ(NSWindow::windows().size(), 3u) << "windows are not released";
}

}  // namespace
