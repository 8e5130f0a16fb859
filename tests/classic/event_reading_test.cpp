// How the classic loop reads its events: only while the ball stands on a
// whole cell, one per such position, in the order they came.
#include "classic_fixture.h"

#include "game/frontend.h"

namespace {

class ClassicLoop : public ClassicTest {
 protected:
  void SetUp() override {
    ClassicTest::SetUp();
    park_target(400, 288);  // far from every ball path below
  }

  bool pending() {
    EventRecord e;
    return EventAvail(everyEvent, &e);
  }

  int bumper_count() {
    int n = 0;
    for (const auto& column : bumper) {
      for (std::int32_t cell : column) n += cell != 0;
    }
    return n;
  }
};

TEST_F(ClassicLoop, AKeyBetweenCellsIsReadAtTheNextWholeCellAndTheBallStepsOnce) {
  place_ball(40, 48, kStep, 0);
  key("a");
  LoopPass();  // from 40: between cells, nothing is read
  EXPECT_FALSE(classic::done);
  EXPECT_EQ(hpos, 48);
  LoopPass();  // from 48: the key is read, and the ball still steps
  EXPECT_TRUE(classic::done);
  EXPECT_EQ(hpos, 56);
}

TEST_F(ClassicLoop, AClickIsReadOnAWholeCellAndDrawsItsBumperAtOnce) {
  place_ball(40, 48, kStep, 0);
  click(100, 60);  // below the ball's corner
  LoopPass();
  EXPECT_EQ(bumper_count(), 0) << "read between cells";
  EXPECT_TRUE(pending());

  LoopPass();  // from 48, 48: cell (3, 3), so the cell ahead is (4, 3)
  EXPECT_EQ(bumper[4][3], +1);
  EXPECT_EQ(bumper_count(), 1);
  // The backslash stroke is in the window already, 2 pixels wide, from the
  // cell's top-left corner (the ball at 56 covers the cell's left half).
  for (int t : {10, 12, 14}) {
    EXPECT_TRUE(black(64 + t, 48 + t)) << t;
    EXPECT_TRUE(black(65 + t, 48 + t)) << t;
  }
  EXPECT_FALSE(black(78, 50));

  LoopPass();  // 56: the release waits
  LoopPass();  // 64: the release is read and dropped; the bumper turns the ball
  EXPECT_FALSE(pending());
  EXPECT_EQ(hpos, 64);
  EXPECT_EQ(vpos, 56);
  EXPECT_EQ(dv, kStep);
}

TEST_F(ClassicLoop, QueuedClicksAreReadOnePerWholeCellTheSecondWithTheNewCell) {
  place_ball(48, 48, kStep, 0);
  click(100, 60);
  click(100, 20);
  LoopPass();  // 48, 48: the first press; a bumper ahead in (4, 3)
  EXPECT_EQ(bumper[4][3], +1);
  LoopPass();  // 56
  LoopPass();  // 64, 48: the first release, dropped; the ball turns down
  EXPECT_EQ(bumper_count(), 1);
  EXPECT_EQ(dv, kStep);
  LoopPass();  // 64, 56
  LoopPass();  // 64, 64: the second press, now with the ball moving down
  // Read at once, it would have put a slash into (5, 3); read here, the
  // click is right of the ball going down: a backslash below it.
  EXPECT_EQ(bumper[5][3], 0);
  EXPECT_EQ(bumper[4][5], +1);
  EXPECT_EQ(bumper_count(), 2);
  LoopPass();  // 64, 72
  LoopPass();  // 64, 80: the second release; the ball turns right
  EXPECT_FALSE(pending());
  EXPECT_EQ(dh, kStep);
  EXPECT_EQ(dv, 0);
}

TEST_F(ClassicLoop, RepeatsReleasesAndLoneMouseUpsAreDropped) {
  SetEventMask(everyEvent);  // key releases queued too
  place_ball(48, 48, kStep, 0);
  key("a", /*repeat=*/true);
  host::InputEvent up = input(host::EventKind::kKeyUp);
  up.text = "a";
  host_->post(up);
  host_->post(input(host::EventKind::kMouseUp));
  for (int n = 0; n < 6; ++n) LoopPass();  // three whole cells, one event each
  EXPECT_FALSE(classic::done);
  EXPECT_FALSE(pending());
  EXPECT_EQ(bumper_count(), 0);
  SetEventMask(static_cast<EventMask>(everyEvent & ~keyUpMask));

  key("b");
  LoopPass();
  EXPECT_TRUE(classic::done);
}

TEST_F(ClassicLoop, AClosingRequestEndsTheLoopLikeAKey) {
  place_ball(40, 48, kStep, 0);
  host_->post(input(host::EventKind::kCloseRequest));
  LoopPass();
  EXPECT_FALSE(classic::done);
  LoopPass();
  EXPECT_TRUE(classic::done);
}

TEST_F(ClassicLoop, ClicksDuringTheLastHitAreFlushedButAClosingRequestIsNot) {
  // The step from 56 lands on the last target: the zoom runs and the next
  // game starts inside this pass.
  place_ball(56, 48, kStep, 0);
  targeth = 64;
  targetv = 48;
  target = 1;
  click(100, 60);
  click(300, 10);
  key("a", /*repeat=*/true);
  host_->post(input(host::EventKind::kCloseRequest));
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
  EXPECT_EQ(bumper_count(), 0);
}

}  // namespace
