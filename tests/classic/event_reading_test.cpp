// How the classic loop reads its events: only while the ball stands on a
// whole cell, one per such position, in the order they came.
#include "classic_fixture.h"

#include "game/frontend.h"

namespace {

class ClassicLoop : public ClassicTest {
 protected:
  void SetUp() override {
    ClassicTest::SetUp();
    ParkTarget(400, 288);  // far from every ball path below
  }

  bool Pending() {
    EventRecord e;
    return EventAvail(everyEvent, &e);
  }

  int BumperCount() {
    int n = 0;
    for (const auto& column : bumper) {
      for (std::int32_t cell : column) n += cell != 0;
    }
    return n;
  }
};

TEST_F(ClassicLoop, AKeyBetweenCellsIsReadAtTheNextWholeCellAndTheBallStepsOnce) {
  PlaceBall(40, 48, kStep, 0);
  Key("a");
  LoopPass();  // from 40: between cells, nothing is read
  EXPECT_FALSE(classic::done);
  EXPECT_EQ(hpos, 48);
  LoopPass();  // from 48: the key is read, and the ball still steps
  EXPECT_TRUE(classic::done);
  EXPECT_EQ(hpos, 56);
}

TEST_F(ClassicLoop, AClickIsReadOnAWholeCellAndDrawsItsBumperAtOnce) {
  PlaceBall(40, 48, kStep, 0);
  Click(100, 60);  // below the ball's corner
  LoopPass();
  EXPECT_EQ(BumperCount(), 0) << "read between cells";
  EXPECT_TRUE(Pending());

  LoopPass();  // from 48, 48: cell (3, 3), so the cell ahead is (4, 3)
  EXPECT_EQ(bumper[4][3], +1);
  EXPECT_EQ(BumperCount(), 1);
  // The backslash stroke is in the window already, 2 pixels wide, from the
  // cell's top-left corner (the ball at 56 covers the cell's left half).
  for (int t : {10, 12, 14}) {
    EXPECT_TRUE(Black(64 + t, 48 + t)) << t;
    EXPECT_TRUE(Black(65 + t, 48 + t)) << t;
  }
  EXPECT_FALSE(Black(78, 50));

  LoopPass();  // 56: the release waits
  LoopPass();  // 64: the release is read and dropped; the bumper turns the ball
  EXPECT_FALSE(Pending());
  EXPECT_EQ(hpos, 64);
  EXPECT_EQ(vpos, 56);
  EXPECT_EQ(dv, kStep);
}

TEST_F(ClassicLoop, QueuedClicksAreReadOnePerWholeCellTheSecondWithTheNewCell) {
  PlaceBall(48, 48, kStep, 0);
  Click(100, 60);
  Click(100, 20);
  LoopPass();  // 48, 48: the first press; a bumper ahead in (4, 3)
  EXPECT_EQ(bumper[4][3], +1);
  LoopPass();  // 56
  LoopPass();  // 64, 48: the first release, dropped; the ball turns down
  EXPECT_EQ(BumperCount(), 1);
  EXPECT_EQ(dv, kStep);
  LoopPass();  // 64, 56
  LoopPass();  // 64, 64: the second press, now with the ball moving down
  // Read at once, it would have put a slash into (5, 3); read here, the
  // click is right of the ball going down: a backslash below it.
  EXPECT_EQ(bumper[5][3], 0);
  EXPECT_EQ(bumper[4][5], +1);
  EXPECT_EQ(BumperCount(), 2);
  LoopPass();  // 64, 72
  LoopPass();  // 64, 80: the second release; the ball turns right
  EXPECT_FALSE(Pending());
  EXPECT_EQ(dh, kStep);
  EXPECT_EQ(dv, 0);
}

TEST_F(ClassicLoop, RepeatsReleasesAndLoneMouseUpsAreDropped) {
  SetEventMask(everyEvent);  // key releases queued too
  PlaceBall(48, 48, kStep, 0);
  Key("a", /*repeat=*/true);
  host::InputEvent up = Input(host::EventKind::kKeyUp);
  up.text = "a";
  host_->post(up);
  host_->post(Input(host::EventKind::kMouseUp));
  for (int n = 0; n < 6; ++n) LoopPass();  // three whole cells, one event each
  EXPECT_FALSE(classic::done);
  EXPECT_FALSE(Pending());
  EXPECT_EQ(BumperCount(), 0);
  SetEventMask(static_cast<EventMask>(everyEvent & ~keyUpMask));

  Key("b");
  LoopPass();
  EXPECT_TRUE(classic::done);
}

TEST_F(ClassicLoop, AClosingRequestEndsTheLoopLikeAKey) {
  PlaceBall(40, 48, kStep, 0);
  host_->post(Input(host::EventKind::kCloseRequest));
  LoopPass();
  EXPECT_FALSE(classic::done);
  LoopPass();
  EXPECT_TRUE(classic::done);
}

TEST_F(ClassicLoop, ClicksDuringTheLastHitAreFlushedButAClosingRequestIsNot) {
  // The step from 56 lands on the last target: the zoom runs and the next
  // game starts inside this pass.
  PlaceBall(56, 48, kStep, 0);
  targeth = 64;
  targetv = 48;
  target = 1;
  Click(100, 60);
  Click(300, 10);
  Key("a", /*repeat=*/true);
  host_->post(Input(host::EventKind::kCloseRequest));
  LoopPass();
  EXPECT_EQ(target, 9) << "a new game";
  EXPECT_LT(besttime, kNoBestTime);

  // Only the closing request is left; it is read at the first whole cell.
  EventRecord e;
  ASSERT_TRUE(EventAvail(everyEvent, &e));
  EXPECT_EQ(e.what, keyDown);
  int passes = 0;
  while (!classic::done && passes < 4) {
    LoopPass();
    ++passes;
  }
  EXPECT_TRUE(classic::done);
  EXPECT_EQ(BumperCount(), 0);
}

}  // namespace
