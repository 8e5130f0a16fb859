// Steps, bounces, turns, pacing and hits of the ball, on the recording
// front end.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/ball_motion.h"
#include "game/game_state.h"
#include "recording.h"

using recording::Rec;
using ::testing::ElementsAre;

namespace {

class BallMotion : public ::testing::Test {
 protected:
  void SetUp() override {
    recording::Reset();
    // A target no case below reaches.
    targeth = 256;
    targetv = 160;
  }
  void place(int h, int v, int step_h, int step_v) {
    hpos = h;
    vpos = v;
    dh = step_h;
    dv = step_v;
  }
};

struct Step {
  int h, v, dh, dv;
  int want_h, want_v, want_dh, want_dv;
};

// The edges are tested on the ball's corner against 512 and 320, so it turns
// at 504 and 312 on the right and bottom and at 0 on the left and top.
constexpr Step kSteps[] = {
    {496, 48, 8, 0, 504, 48, 8, 0},      // reaches the last position on the right
    {504, 48, 8, 0, 504, 48, -8, 0},     // 512 is taken back, the ball turns round
    {8, 48, -8, 0, 0, 48, -8, 0},        // reaches 0 on the left
    {0, 48, -8, 0, 0, 48, 8, 0},         // -8 is taken back
    {32, 304, 0, 8, 32, 312, 0, 8},      // reaches the last position at the bottom
    {32, 312, 0, 8, 32, 312, 0, -8},     // 320 is taken back
    {32, 8, 0, -8, 32, 0, 0, -8},        // reaches 0 at the top
    {32, 0, 0, -8, 32, 0, 0, 8},         // -8 is taken back
};

TEST_F(BallMotion, StepsAndBouncesOffTheEdges) {
  for (const Step& s : kSteps) {
    SCOPED_TRACE(::testing::Message() << "from " << s.h << "," << s.v << " by " << s.dh << ","
                                      << s.dv);
    place(s.h, s.v, s.dh, s.dv);
    Rec().calls.clear();
    BallMove();
    EXPECT_EQ(hpos, s.want_h);
    EXPECT_EQ(vpos, s.want_v);
    EXPECT_EQ(dh, s.want_dh);
    EXPECT_EQ(dv, s.want_dv);
    // The ball is drawn away at the old place and again at the new one.
    EXPECT_THAT(Rec().calls,
                ElementsAre("DrawBall " + std::to_string(s.h) + " " + std::to_string(s.v),
                            "DrawBall " + std::to_string(s.want_h) + " " +
                                std::to_string(s.want_v)));
  }
}

TEST_F(BallMotion, AfterTheBounceTheBallMovesBack) {
  place(504, 48, 8, 0);
  BallMove();
  BallMove();
  EXPECT_EQ(hpos, 496);
  place(32, 312, 0, 8);
  BallMove();
  BallMove();
  EXPECT_EQ(vpos, 304);
}

struct Turn {
  int dh, dv, c;
  int want_dh, want_dv;
};

constexpr Turn kTurns[] = {
    {0, -8, +1, -8, 0},  // up, backslash: left
    {0, -8, -1, 8, 0},   // up, slash: right
    {0, 8, +1, 8, 0},    // down, backslash: right
    {0, 8, -1, -8, 0},   // down, slash: left
    {-8, 0, +1, 0, -8},  // left, backslash: up
    {-8, 0, -1, 0, 8},   // left, slash: down
    {8, 0, +1, 0, 8},    // right, backslash: down
    {8, 0, -1, 0, -8},   // right, slash: up
    {8, 0, 0, 8, 0},     // no bumper: straight on
    {0, -8, 0, 0, -8},
};

TEST_F(BallMotion, TurnsOnTheBumperOfAWholeCellBeforeTheStep) {
  for (const Turn& t : kTurns) {
    SCOPED_TRACE(::testing::Message() << "moving " << t.dh << "," << t.dv << " bumper " << t.c);
    recording::Reset();
    place(160, 160, t.dh, t.dv);
    bumper[10][10] = t.c;
    FrameMove();
    EXPECT_EQ(dh, t.want_dh);
    EXPECT_EQ(dv, t.want_dv);
    EXPECT_EQ(hpos, 160 + t.want_dh);
    EXPECT_EQ(vpos, 160 + t.want_dv);
    EXPECT_EQ(ballx, 10);
    EXPECT_EQ(bally, 10);
  }
}

TEST_F(BallMotion, UpIntoABackslashTurnsLeftInTheSameTick) {
  place(32, 48, 0, -8);
  bumper[2][3] = +1;
  FrameMove();
  EXPECT_EQ(hpos, 24);
  EXPECT_EQ(vpos, 48);
}

TEST_F(BallMotion, NoTurnBetweenCells) {
  // Half-way across cell (2, 3): its bumper is not obeyed.
  place(40, 48, 8, 0);
  bumper[2][3] = -1;
  FrameMove();
  EXPECT_EQ(dh, 8);
  EXPECT_EQ(dv, 0);
  EXPECT_EQ(hpos, 48);
  // The cell is the one the ball stood in before its step.
  EXPECT_EQ(ballx, 2);
  EXPECT_EQ(bally, 3);

  place(32, 56, 0, 8);
  FrameMove();
  EXPECT_EQ(dh, 0);
  EXPECT_EQ(dv, 8);
  EXPECT_EQ(vpos, 64);
}

TEST_F(BallMotion, EachStepWaitsForTheNextTickBySleeping) {
  Rec().ticks = 1000;
  place(32, 48, 8, 0);
  BallMove();
  EXPECT_EQ(Rec().ticks, 1001u);
  EXPECT_EQ(Rec().sleeps, 1);
  BallMove();
  EXPECT_EQ(Rec().ticks, 1002u);
  EXPECT_EQ(Rec().sleeps, 2);
}

TEST_F(BallMotion, PacingEndsAtTheNextTickAcrossTheWrap) {
  Rec().ticks = 0xFFFFFFFFu;
  place(32, 48, 8, 0);
  BallMove();
  EXPECT_EQ(Rec().ticks, 0u);
  EXPECT_EQ(Rec().sleeps, 1);
  EXPECT_EQ(hpos, 40);
}

TEST_F(BallMotion, AHitBeepsAndMovesTheTarget) {
  place(40, 48, 8, 0);
  targeth = 48;
  targetv = 48;
  target = 3;
  Rec().rand16 = {320, 144};
  BallMove();
  EXPECT_EQ(target, 2);
  EXPECT_EQ(targeth, 320);
  EXPECT_EQ(targetv, 144);
  EXPECT_THAT(Rec().calls,
              ElementsAre("DrawBall 40 48", "SysBeep 2", "EraseRect 48 48 64 64", "Rand16 32",
                          "Rand16 20", "PenReset", "PenWide", "FrameRect 320 144 336 160",
                          "MoveTo 324 156", "DrawChar 2", "DrawBall 48 48"));
}

TEST_F(BallMotion, PassingBesideTheTargetIsNoHit) {
  // One cell below the ball's line, and one step short of it.
  for (int tv : {64, 32}) {
    recording::Reset();
    place(40, 48, 8, 0);
    targeth = 48;
    targetv = tv;
    target = 3;
    BallMove();
    EXPECT_EQ(target, 3);
    EXPECT_TRUE(recording::CallsStartingWith("SysBeep").empty());
  }
  recording::Reset();
  place(40, 48, 8, 0);
  targeth = 64;
  targetv = 48;
  BallMove();
  EXPECT_EQ(target, 9);
}

struct GameEnd {
  std::uint32_t start;      // timer: TickCount when the game started
  std::uint32_t ticks;      // length of the game when the hit lands
  std::int32_t best_before;
  std::int32_t best_after;
};

constexpr GameEnd kGameEnds[] = {
    {5000, 4554, 80, 75},             // 75.9 s: the fraction is dropped
    {5000, 4554, 75, 75},             // equal: stays
    {5000, 4554, 60, 60},             // longer than the best: stays
    {5000, 4554, 9999, 75},           // the first completed game
    {5000, 4559, 9999, 75},           // 75.98 s
    {5000, 4560, 9999, 76},           // 76 s
    {0xFFFFFF00u, 4554, 9999, 75},    // the tick counter wraps during the game
    {0xFFFFFFFFu, 4554, 9999, 75},
};

TEST_F(BallMotion, TheNinthHitSetsTheBestTimeAndStartsANewGame) {
  for (const GameEnd& g : kGameEnds) {
    SCOPED_TRACE(::testing::Message() << "start " << g.start << " length " << g.ticks
                                      << " best " << g.best_before);
    recording::Reset();
    place(40, 48, 8, 0);
    targeth = 48;
    targetv = 48;
    target = 1;
    besttime = g.best_before;
    bumper[5][5] = 1;
    timer = g.start;
    // BallMove's own wait moves the clock on by the last tick.
    Rec().ticks = g.start + g.ticks - 1;
    Rec().rand16 = {96, 64, 160, 112};
    BallMove();
    EXPECT_EQ(besttime, g.best_after);
    // The new game: ball and target from Rand16, the clock restarted, the
    // grid cleared and the direction kept.
    EXPECT_EQ(target, 9);
    EXPECT_EQ(hpos, 96);
    EXPECT_EQ(vpos, 64);
    EXPECT_EQ(targeth, 160);
    EXPECT_EQ(targetv, 112);
    EXPECT_EQ(timer, g.start + g.ticks);
    EXPECT_EQ(bumper[5][5], 0);
    EXPECT_EQ(dh, 8);
    EXPECT_EQ(dv, 0);
    // The best-time box shows the new best time, and nothing follows NewGame.
    EXPECT_THAT(recording::CallsStartingWith("DrawString"),
                ElementsAre("DrawString " + std::to_string(g.best_after)));
    EXPECT_EQ(Rec().calls.back(), "FinishNewGame");
    EXPECT_EQ(recording::CallsStartingWith("SysBeep").size(), 1u);
  }
}

TEST_F(BallMotion, TheZoomStartsFromTheTargetJustHit) {
  place(40, 48, 8, 0);
  targeth = 48;
  targetv = 48;
  target = 1;
  BallMove();
  const auto& calls = Rec().calls;
  ASSERT_GE(calls.size(), 4u);
  EXPECT_EQ(calls[0], "DrawBall 40 48");
  EXPECT_EQ(calls[1], "SysBeep 2");
  EXPECT_EQ(calls[2], "PenReset");
  EXPECT_EQ(calls[3], "PenMode 10");
  // The first new figure is the hit target's square itself.
  const auto moves = recording::CallsStartingWith("MoveTo");
  ASSERT_GE(moves.size(), 2u);
  EXPECT_EQ(moves[0], "MoveTo 0 0");
  EXPECT_EQ(moves[1], "MoveTo 48 48");
}

}  // namespace
