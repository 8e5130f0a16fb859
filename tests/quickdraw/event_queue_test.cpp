// The classic event queue over the host's input.
#include "headless_fixture.h"

#include "toolbox/ticks.h"

#include <vector>

namespace {

// Posts raw input into a headless host and reads it back through the classic event calls, checking
// which events come out, in what order and with what fields. Tests queue input with the fixture's
// helpers or straight through host_->post, then take events one at a time or with drain. They move
// the host's clock themselves, so the expected ticks are exact. Input positions are relative to
// the fixture's window, whose content starts at global (100, 50).
class EventQueue : public HeadlessTest {
 protected:
  void SetUp() override {
    // The base class installs the host that the window and all posted input depend on, so it has
    // to run first.
    HeadlessTest::SetUp();
    window_ = make_window(100, 50, 64, 32, /*visible=*/true);
  }

  void click(double x, double y, unsigned modifiers = 0) {
    host::InputEvent e = input(host::EventKind::kMouseDown, window_);
    e.x = x;
    e.y = y;
    e.button = 1;
    e.modifiers = modifiers;
    host_->post(e);
    e.kind = host::EventKind::kMouseUp;
    host_->post(e);
  }
  // Text and keyval are separate so that a test can press a key that yields no text.
  void key(const char* text, bool repeat = false, unsigned keyval = 0) {
    host::InputEvent e = input(host::EventKind::kKeyDown, window_);
    e.text = text;
    e.repeat = repeat;
    e.keyval = keyval;
    host_->post(e);
  }
  void key_up(const char* text) {
    host::InputEvent e = input(host::EventKind::kKeyUp, window_);
    e.text = text;
    host_->post(e);
  }

  // The kinds GetNextEvent hands out until it has none.
  std::vector<int> drain(EventMask mask = everyEvent) {
    // Taking events empties the queue of the kinds in the mask; kinds outside it stay for a later
    // call.
    std::vector<int> kinds;
    EventRecord e;
    while (GetNextEvent(mask, &e)) kinds.push_back(e.what);
    return kinds;
  }

  WindowRef window_ = nullptr;
};

TEST_F(EventQueue, EventsComeInArrivalOrderWithKeyReleasesLeftOut) {
  click(5, 5);
  key("a");
  key("a", /*repeat=*/true);
  key_up("a");
  // Pointer motion and loss of focus yield no event record, so neither appears in the list below.
  host_->post(input(host::EventKind::kMouseMoved, window_));
  host_->post(input(host::EventKind::kFocusOut, window_));
  click(6, 6);
  EXPECT_EQ(drain(), (std::vector<int>{mouseDown, mouseUp, keyDown, autoKey, mouseDown, mouseUp}));

  // Key releases are queued only once the event mask admits them. TearDown puts the narrower mask
  // back for the next test.
  SetEventMask(everyEvent);
  key("b");
  key_up("b");
  EXPECT_EQ(drain(), (std::vector<int>{keyDown, keyUp}));
}

TEST_F(EventQueue, AMaskSkipsOverOtherKindsAndLeavesThemQueued) {
  click(1, 1);
  key("x");
  EventRecord e;
  ASSERT_TRUE(GetNextEvent(keyDownMask, &e));
  EXPECT_EQ(e.what, keyDown);
  EXPECT_EQ(e.message & charCodeMask, static_cast<std::uint32_t>('x'));
  // The click's two events are still waiting here, but the mask hides them.
  EXPECT_FALSE(GetNextEvent(keyDownMask, &e));
  // EventAvail reports the press without removing it, which is why drain still finds both halves
  // of the click.
  EXPECT_TRUE(EventAvail(mDownMask, &e));
  EXPECT_EQ(e.what, mouseDown);
  EXPECT_EQ(drain(), (std::vector<int>{mouseDown, mouseUp}));
}

TEST_F(EventQueue, NoEventGivesANullEventOfNow) {
  host_->clock().advance_to(5'000'000);
  EventRecord e;
  // A stale kind, so the check below fails unless the call writes nullEvent even when it returns
  // false.
  e.what = keyDown;
  EXPECT_FALSE(GetNextEvent(everyEvent, &e));
  EXPECT_EQ(e.what, nullEvent);
  EXPECT_EQ(e.when, TickCount());
  // Ticks run at 60 a second: 5,000,000 microseconds is 5 * 60 = 300.
  EXPECT_EQ(e.when, 300u);
  // btnState is set while the button is up, the reverse of what its name suggests.
  EXPECT_TRUE(e.modifiers & btnState);
}

TEST_F(EventQueue, FlushEventsRemovesByMaskAndStopsAtTheStopMask) {
  click(1, 1);   // down, up
  key("k");
  click(2, 2);
  // The queue is down, up, key, down, up. The flush removes the first down, passes over the up and
  // stops at the key, so the second down survives.
  FlushEvents(mDownMask, keyDownMask);
  EXPECT_EQ(drain(), (std::vector<int>{mouseUp, keyDown, mouseDown, mouseUp}));

  click(1, 1);
  key("k");
  key("k", true);
  // With a stop mask of 0 nothing halts the flush, and the whole queue goes.
  FlushEvents(everyEvent, 0);
  EXPECT_EQ(drain(), std::vector<int>{});
}

TEST_F(EventQueue, CloseAndTerminationRequestsArriveAsAKeyPressFlushingCannotLose) {
  for (host::EventKind kind : {host::EventKind::kCloseRequest, host::EventKind::kQuitRequest,
                               host::EventKind::kTerminate}) {
    click(1, 1);
    host_->post(input(kind, window_));
    // The click is flushed but the request is not; it comes out afterwards as a single key press
    // with message 0.
    FlushEvents(everyEvent, 0);
    EventRecord e;
    ASSERT_TRUE(GetNextEvent(everyEvent, &e)) << static_cast<int>(kind);
    EXPECT_EQ(e.what, keyDown);
    EXPECT_EQ(e.message, 0u);
    EXPECT_FALSE(GetNextEvent(everyEvent, &e));
  }
}

TEST_F(EventQueue, WhereIsGlobalAndGlobalToLocalGivesTheWindowsPoint) {
  SetPortWindowPort(window_);
  click(7.6, 3.2);
  EventRecord e;
  ASSERT_TRUE(GetNextEvent(mDownMask, &e));
  // 100 + 7.6 and 50 + 3.2, with the fractions dropped.
  EXPECT_EQ(e.where.h, 107);
  EXPECT_EQ(e.where.v, 53);
  GlobalToLocal(&e.where);
  EXPECT_EQ(e.where.h, 7);
  EXPECT_EQ(e.where.v, 3);
  LocalToGlobal(&e.where);
  EXPECT_EQ(e.where.h, 107);

  // After the window moves, the same content point has new global
  // coordinates and the same local ones.
  MoveWindow(window_, 300, 200, true);
  click(7.6, 3.2);
  ASSERT_TRUE(GetNextEvent(mDownMask, &e));
  EXPECT_EQ(e.where.h, 307);
  EXPECT_EQ(e.where.v, 203);
  GlobalToLocal(&e.where);
  EXPECT_EQ(e.where.h, 7);
  EXPECT_EQ(e.where.v, 3);
  Point mouse;
  // GetMouse answers in the current port's local coordinates, hence 7 and not 307.
  GetMouse(&mouse);
  EXPECT_EQ(mouse.h, 7);
}

TEST_F(EventQueue, WhenIsTheTickOfArrivalNotOfReading) {
  host_->clock().advance_to(1'000'000);  // tick 60
  click(1, 1);
  host_->clock().advance_to(3'000'000);  // the program was busy for two seconds
  key("z");
  EventRecord e;
  ASSERT_TRUE(GetNextEvent(everyEvent, &e));
  EXPECT_EQ(e.when, 60u);
  ASSERT_TRUE(GetNextEvent(everyEvent, &e));
  EXPECT_EQ(e.when, 60u);
  ASSERT_TRUE(GetNextEvent(everyEvent, &e));
  EXPECT_EQ(e.what, keyDown);
  EXPECT_EQ(e.when, 180u);
}

TEST_F(EventQueue, ModifiersAndTheButtonState) {
  click(1, 1, host::kShift | host::kCtrl);
  EventRecord e;
  ASSERT_TRUE(GetNextEvent(everyEvent, &e));
  // Control arrives as cmdKey; further down, Alt arrives as optionKey and Super as controlKey.
  EXPECT_EQ(e.modifiers, shiftKey | cmdKey);  // button down: btnState clear
  ASSERT_TRUE(GetNextEvent(everyEvent, &e));
  EXPECT_EQ(e.what, mouseUp);
  EXPECT_EQ(e.modifiers, shiftKey | cmdKey | btnState);
  EXPECT_FALSE(Button());

  host::InputEvent down = input(host::EventKind::kMouseDown, window_);
  down.modifiers = host::kAlt | host::kSuper;
  host_->post(down);
  // Button already reports the press although its event has not been taken from the queue.
  EXPECT_TRUE(Button());
  ASSERT_TRUE(GetNextEvent(everyEvent, &e));
  EXPECT_EQ(e.modifiers, optionKey | controlKey);
}

TEST_F(EventQueue, KeyMessagesCarryTheCharacterCode) {
  struct Case {
    const char* text;
    unsigned keyval;
    std::uint32_t want;
  };
  // Empty text falls back on keyval for Return and Escape. "é" gives the single code 0xE9 although
  // its text is several bytes, while "€" gives 0 and not the low byte of 0x20AC. A key with no
  // character still produces a key-down event, with code 0.
  const Case kCases[] = {
      {"a", 0x61, 'a'},   {"Q", 0x51, 'Q'},   {"\r", 0xFF0D, 13}, {"", 0xFF0D, 13},
      {"", 0xFF1B, 27},   {"é", 0xE9, 0xE9},  {"€", 0x20AC, 0},   {"", 0xFFE1, 0},
  };
  for (const Case& c : kCases) {
    key(c.text, false, c.keyval);
    EventRecord e;
    ASSERT_TRUE(GetNextEvent(keyDownMask, &e));
    EXPECT_EQ(e.message & charCodeMask, c.want) << "text \"" << c.text << "\"";
  }
}

}  // namespace
