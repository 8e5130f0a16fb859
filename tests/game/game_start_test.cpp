// The start of a game, the target, the clock and the full repaint.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "game/game_state.h"
#include "game/repaint.h"
#include "game/strip.h"
#include "game/targets.h"
#include "recording.h"

using recording::Rec;
using ::testing::ElementsAre;

namespace {

class GameStart : public ::testing::Test {
 protected:
  void SetUp() override { recording::Reset(); }
};

TEST_F(GameStart, NewGameDrawsInOrder) {
  targeth = 48;
  targetv = 32;
  besttime = 80;
  Rec().ticks = 777;
  Rec().rand16 = {96, 64, 160, 112};
  NewGame();
  EXPECT_THAT(Rec().calls,
              ElementsAre(
                  // The playfield only, not the bottom strip.
                  "EraseRect 0 0 512 320",
                  // The ball's cell, h first, then v.
                  "Rand16 32", "Rand16 20",
                  // NewTarget: the old target's cell, then the new target.
                  "EraseRect 48 32 64 48", "Rand16 32", "Rand16 20", "PenReset", "PenWide",
                  "FrameRect 160 112 176 128", "MoveTo 164 124", "DrawChar 9",
                  // The ball, then the target over it.
                  "DrawBall 96 64", "PenReset", "PenWide", "FrameRect 160 112 176 128",
                  "MoveTo 164 124", "DrawChar 9",
                  // The best-time box.
                  "EraseRect 430 324 480 340", "MoveTo 434 336", "DrawString 80",
                  "FinishNewGame"));
  EXPECT_EQ(timer, 777u);
}

TEST_F(GameStart, NewGameResetsThePlayButKeepsDirectionAndBestTime) {
  dh = 0;
  dv = -8;
  besttime = 42;
  target = 4;
  for (auto& column : bumper) std::fill(std::begin(column), std::end(column), -1);
  NewGame();
  EXPECT_EQ(dh, 0);
  EXPECT_EQ(dv, -8);
  EXPECT_EQ(besttime, 42);
  EXPECT_EQ(target, 9);
  for (int x = 0; x < kColumns; ++x) {
    for (int y = 0; y < kRows; ++y) ASSERT_EQ(bumper[x][y], 0) << x << "," << y;
  }
}

TEST_F(GameStart, NoBestTimeBoxBeforeTheFirstCompletedGame) {
  NewGame();
  EXPECT_TRUE(recording::CallsStartingWith("DrawString").empty());
  EXPECT_TRUE(recording::CallsStartingWith("EraseRect 430").empty());
}

TEST_F(GameStart, TheClockShowsWholeSecondsAcrossTheWrap) {
  struct Case {
    std::uint32_t start, now;
    const char* shown;
  };
  const Case cases[] = {
      {1000, 1000, "0"},
      {1000, 1059, "0"},
      {1000, 1060, "1"},
      {1000, 1000 + 61 * 60, "61"},
      {0xFFFFFFF0u, 0x10u, "0"},                // 32 ticks across the wrap
      {0xFFFFFF00u, 0xFFFFFF00u + 3660u, "61"},  // lands after the wrap
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.start << " to " << c.now);
    Rec().calls.clear();
    timer = c.start;
    Rec().ticks = c.now;
    DrawTime();
    EXPECT_THAT(Rec().calls, ElementsAre("EraseRect 475 324 510 340", "MoveTo 479 336",
                                         std::string("DrawString ") + c.shown));
  }
}

TEST_F(GameStart, NumBoxWritesFromTheBoxesLeftEdge) {
  Rect r;
  SetRect(r, 430, 324, 480, 340);
  NumBox(r, 9998);
  EXPECT_THAT(Rec().calls,
              ElementsAre("EraseRect 430 324 480 340", "MoveTo 434 336", "DrawString 9998"));
}

TEST_F(GameStart, TheTargetShowsHowManyHitsAreLeft) {
  targeth = 496;
  targetv = 304;
  target = 1;
  DrawTarget();
  EXPECT_THAT(Rec().calls, ElementsAre("PenReset", "PenWide", "FrameRect 496 304 512 320",
                                       "MoveTo 500 316", "DrawChar 1"));
}

TEST_F(GameStart, TheTitleIsTheSeparatorAndTheCreditLine) {
  DrawTitle();
  EXPECT_THAT(Rec().calls,
              ElementsAre("PenWide", "MoveTo 0 320", "Line 512 0", "MoveTo 10 336",
                          std::string("DrawString ") + kCreditLine));
}

// Everything RedrawWindow draws after the 640 cells.
std::vector<std::string> AfterTheCells() {
  const auto& calls = Rec().calls;
  // Each cell is a pen width and an erase, and these cells hold no bumper.
  return {calls.begin() + 2 * kColumns * kRows, calls.end()};
}

TEST_F(GameStart, TheRepaintCoversEveryCellThenTheStrip) {
  hpos = 96;
  vpos = 64;
  targeth = 160;
  targetv = 112;
  target = 7;
  Rec().ticks = 120;
  RedrawWindow();
  const auto& calls = Rec().calls;
  ASSERT_GE(calls.size(), 2u * kColumns * kRows);
  // Column by column, each from the top row down.
  EXPECT_EQ(calls[1], "EraseRect 0 0 16 16");
  EXPECT_EQ(calls[3], "EraseRect 0 16 16 32");
  EXPECT_EQ(calls[2 * kRows + 1], "EraseRect 16 0 32 16");
  EXPECT_EQ(calls[2 * kColumns * kRows - 1], "EraseRect 496 304 512 320");
  EXPECT_THAT(AfterTheCells(),
              ElementsAre("EraseRect 475 324 510 340", "MoveTo 479 336", "DrawString 2",
                          "DrawBall 96 64", "PenReset", "PenWide", "FrameRect 160 112 176 128",
                          "MoveTo 164 124", "DrawChar 7", "PenWide", "MoveTo 0 320",
                          "Line 512 0", "MoveTo 10 336",
                          std::string("DrawString ") + kCreditLine));
}

TEST_F(GameStart, TheRepaintShowsTheBestTimeUnderTheClock) {
  // Every redraw starts from a cleared window, so the repaint draws the best
  // time itself, right before the clock box that overlaps it.
  besttime = 75;
  RedrawWindow();
  const auto rest = AfterTheCells();
  ASSERT_GE(rest.size(), 6u);
  EXPECT_THAT(std::vector<std::string>(rest.begin(), rest.begin() + 6),
              ElementsAre("EraseRect 430 324 480 340", "MoveTo 434 336", "DrawString 75",
                          "EraseRect 475 324 510 340", "MoveTo 479 336", "DrawString 0"));
}

}  // namespace
