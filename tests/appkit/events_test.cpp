/*
 * Feeds synthetic input events to a small window and checks where they land. The fixture builds a
 * 200 by 100 window with a content view and one subview, both of which append a line to a shared
 * log when a handler runs. A test sends events through the window and compares the log, so it
 * checks the receiver, the order of calls and the view-local coordinates together. Others read the
 * event object or the window's first responder directly.
 */
#include "appkit_fixture.h"

namespace {

using host::EventKind;
using Log = std::vector<std::string>;

class EventsTest : public AppkitTest {
 protected:
  void SetUp() override {
    AppkitTest::SetUp();
    window = make_window(0, 0, 200, 100);
    // The 1 by 1 frame is a placeholder: presses at points such as 100,80 still reach the content
    // view once it is installed.
    content = SetContentView(window, make<RecordingView>(NSRect{0, 0, 1, 1}, true, &log));
    content->name = "content";
    // Covers x 10 to 49 and y 30 to 49, counted from the top left. Local positions in the log are
    // the event's minus 10,30.
    sub = AddSubview(content, make<RecordingView>(NSRect{10, 30, 40, 20}, true, &log));
    sub->name = "sub";
  }

  // Plain pointers that keep nothing alive; a test that removes a view and still needs it must
  // retain it first.
  NSWindow* window = nullptr;
  RecordingView* content = nullptr;
  RecordingView* sub = nullptr;
  Log log;
};

struct ModifierCase {
  unsigned host;
  unsigned flags;
};
// The combined row shows that bits map independently: 0x20000 + 0x100000 + 0x80000 + 0x40000 =
// 0x1e0000.
constexpr ModifierCase kModifiers[] = {
    {0, 0},
    {host::kShift, 0x20000},
    {host::kCtrl, 0x100000},   // Ctrl plays Command, so Ctrl+Q is Command-Q
    {host::kAlt, 0x80000},     // Alt plays Option
    {host::kSuper, 0x40000},   // Super plays Control
    {host::kShift | host::kCtrl | host::kAlt | host::kSuper, 0x1e0000},
    {1u << 12, 0},             // anything else the host knows sets no bit
};

TEST_F(EventsTest, ModifierKeysTakeTheRolesLinuxUsersGiveThem) {
  for (const ModifierCase& m : kModifiers) {
    const Ref<NSEvent> e = event(window, EventKind::kKeyDown, 0, 0, 0, 0, m.host);
    EXPECT_EQ(e->modifierFlags(), m.flags) << "host bits " << m.host;
  }
}

TEST_F(EventsTest, LocationIsInTheWindowsBottomLeftCoordinates) {
  const Ref<NSEvent> e = event(window, EventKind::kMouseDown, 12.5, 0);
  EXPECT_EQ(e->type(), NSEventTypeLeftMouseDown);
  EXPECT_EQ(e->locationInWindow().x, 12.5);
  // The host counts y from the top, so its 0 is the window's full height of 100 from the bottom.
  EXPECT_EQ(e->locationInWindow().y, 100);
  EXPECT_EQ(e->window(), window);
}

TEST_F(EventsTest, KeyEventsCarryTheirTextAndRepeatFlag) {
  host::InputEvent in;
  in.kind = EventKind::kKeyDown;
  in.text = "\xc3\xa9";  // é
  in.repeat = true;
  Ref<NSEvent> e = make<NSEvent>(in, window, 100);
  EXPECT_EQ(e->characters()->utf8(), "\xc3\xa9");
  EXPECT_TRUE(e->isARepeat());
  in.text = "\xff";  // not UTF-8: no characters rather than garbage
  in.repeat = false;
  e = make<NSEvent>(in, window, 100);
  EXPECT_EQ(e->characters()->length(), 0);
  EXPECT_FALSE(e->isARepeat());
}

TEST_F(EventsTest, PressGoesToTheViewUnderThePointerAndTheReleaseFollowsIt) {
  send(window, event(window, EventKind::kMouseDown, 10, 30));
  send(window, event(window, EventKind::kMouseMoved, 100, 90, 1, 1));  // drag out of it
  send(window, event(window, EventKind::kMouseUp, 150, 95));
  // A fresh press is hit-tested again, which shows that the release ended the hold on sub.
  send(window, event(window, EventKind::kMouseDown, 0, 0));
  EXPECT_EQ(log, (Log{"sub down 0,0", "sub drag 90,60", "sub up 140,65", "content down 0,0"}));
}

TEST_F(EventsTest, RightAndMiddleButtonsHaveTheirOwnMethods) {
  send(window, event(window, EventKind::kMouseDown, 20, 40, 3));
  // The last two arguments make this move a drag, with 3, 4 for the right button and 1, 1 for the
  // left.
  send(window, event(window, EventKind::kMouseMoved, 21, 41, 3, 4));
  send(window, event(window, EventKind::kMouseUp, 22, 42, 3));
  send(window, event(window, EventKind::kMouseDown, 5, 5, 2));
  EXPECT_EQ(log, (Log{"sub rdown 10,10", "sub rdrag 11,11", "sub rup 12,12", "content odown 5,5"}));
}

TEST_F(EventsTest, MotionReachesViewsOnlyWhenTheWindowAsksForIt) {
  send(window, event(window, EventKind::kMouseMoved, 20, 40));
  EXPECT_TRUE(log.empty());
  window->setAcceptsMouseMovedEvents(true);
  send(window, event(window, EventKind::kMouseMoved, 20, 40));
  EXPECT_EQ(log, (Log{"sub moved 10,10"}));
}

TEST_F(EventsTest, PressOutsideTheContentAreaReachesNoView) {
  send(window, event(window, EventKind::kMouseDown, 250, 40));
  // With no view holding the press, the release has nowhere to go either.
  send(window, event(window, EventKind::kMouseUp, 250, 40));
  EXPECT_TRUE(log.empty());
}

TEST_F(EventsTest, FirstResponderGetsTheKeysAndChangesAskBothSides) {
  send(window, event(window, EventKind::kKeyDown, 0, 0));
  EXPECT_TRUE(log.empty()) << "the window itself is first responder at first";
  sub->accepts_ = true;
  content->accepts_ = true;
  EXPECT_TRUE(window->makeFirstResponder(sub));
  EXPECT_TRUE(window->makeFirstResponder(sub)) << "already first responder";
  EXPECT_TRUE(window->makeFirstResponder(content));
  // The old responder resigns before the new one becomes, and the repeated request for sub adds no
  // line.
  EXPECT_EQ(log, (Log{"sub become", "sub resign", "content become"}));
  log.clear();
  host::InputEvent in;
  in.kind = EventKind::kKeyDown;
  in.text = "a";
  send(window, make<NSEvent>(in, window, 100));
  in.kind = EventKind::kKeyUp;
  send(window, make<NSEvent>(in, window, 100));
  EXPECT_EQ(log, (Log{"content key a", "content keyup a"}));
  log.clear();
  // A refusal to resign stops the change early, so content keeps the focus. Below, content does
  // resign before sub refuses, so focus falls back to the window.
  content->resigns_ = false;
  EXPECT_FALSE(window->makeFirstResponder(sub));
  EXPECT_EQ(window->firstResponder(), content);
  content->resigns_ = true;
  sub->accepts_ = false;
  EXPECT_FALSE(window->makeFirstResponder(sub));
  EXPECT_EQ(window->firstResponder(), window) << "a refusal leaves the window itself";
}

TEST_F(EventsTest, ALeftPressFocusesAViewThatAcceptsKeys) {
  content->accepts_ = true;
  send(window, event(window, EventKind::kMouseDown, 20, 40));
  // The press hit sub, which does not accept, and focus is not passed up to content although
  // content would.
  EXPECT_EQ(window->firstResponder(), window);
  send(window, event(window, EventKind::kMouseDown, 100, 80));
  EXPECT_EQ(window->firstResponder(), content);
}

TEST_F(EventsTest, AViewLeavingTheWindowStopsBeingFirstResponder) {
  sub->accepts_ = true;
  ASSERT_TRUE(window->makeFirstResponder(sub));
  {
    // Keeps the view alive past its removal, so the check shows that leaving the window clears the
    // responder, not destruction. The hold ends before the key is sent.
    const Ref<RecordingView> hold = retained(sub);
    sub->removeFromSuperview();
    EXPECT_EQ(window->firstResponder(), window);
  }
  send(window, event(window, EventKind::kKeyDown, 0, 0));  // must not reach the old view
}

// Entries and exits arrive although the window never asked for motion. The right edge is
// exclusive: x 49 is inside and 50 outside. The final exit is reported at 39,19, still within the
// rectangle, because the pointer left the window.
TEST_F(EventsTest, TrackingRectanglesReportEntriesAndExits) {
  sub->addTrackingRect(sub->bounds(), sub, nullptr, false);
  send(window, event(window, EventKind::kMouseMoved, 0, 0));     // outside
  send(window, event(window, EventKind::kMouseMoved, 10, 30));   // its top-left pixel
  send(window, event(window, EventKind::kMouseMoved, 20, 40));   // still inside
  send(window, event(window, EventKind::kMouseMoved, 50, 40));   // just right of it
  send(window, event(window, EventKind::kMouseMoved, 49, 49, 1, 1));  // back, dragging
  send(window, event(window, EventKind::kMouseExited, 49, 49));  // pointer leaves the window
  EXPECT_EQ(log, (Log{"sub entered 0,0", "sub exited 40,10", "sub entered 39,19", "sub drag 39,19",
                      "sub exited 39,19"}));
}

// Starting as inside, the first move to 0,0 counts as leaving, at 0-10, 0-30. Without the flag the
// same move logs nothing.
TEST_F(EventsTest, AssumeInsideMakesTheFirstMoveOutAnExit) {
  sub->addTrackingRect(sub->bounds(), sub, nullptr, true);
  send(window, event(window, EventKind::kMouseMoved, 0, 0));
  EXPECT_EQ(log, (Log{"sub exited -10,-30"}));
}

// A view whose press closes its window, which is released when closed.
class ClosingView : public RecordingView {
 public:
  using RecordingView::RecordingView;
  // Closes first and writes to the log afterwards, so the note uses the view's own members after
  // its window has closed.
  void mouseDown(NSEvent* e) override {
    e->window()->close();
    note("closed");  // the view is still alive while its method runs
  }
};

TEST_F(EventsTest, AHandlerMayCloseItsWindowDuringTheEvent) {
  AddSubview(content, make<ClosingView>(NSRect{60, 0, 20, 20}, true, &log));
  send(window, event(window, EventKind::kMouseDown, 65, 5));
  // This view was given no name, hence the "v". The fixture's window pointer must not be used from
  // here on.
  EXPECT_EQ(log, (Log{"v closed"}));
  EXPECT_TRUE(NSWindow::windows().empty());
}

}  // namespace
