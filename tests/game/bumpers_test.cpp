// The placement rule of a click and the drawing of one cell.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/ball_motion.h"
#include "game/bumpers.h"
#include "game/game_state.h"
#include "recording.h"

using recording::Rec;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The ball's cell and its corner are separate inputs because they disagree between ticks: the cell
// is the one before the latest step.
struct Placement {
  const char* what;
  int ballx, bally, hpos, vpos, dh, dv;
  int click_h, click_v;
  int want_x, want_y, want_d;  // want_d 0: nothing placed anywhere
};

// The bumper goes one cell ahead of ballx, bally in the direction of travel, and only the click's
// coordinate across that direction chooses its sign. In the first row the ball moves right from
// cell (2, 3), so the cell is (3, 3); 60 is below the corner's 48, which gives +1, the backslash
// that turns it down. A cell ahead that lies off the grid, or a click level with the corner,
// places nothing.
constexpr Placement kPlacements[] = {
    {"right, click below", 2, 3, 32, 48, 8, 0, 100, 60, 3, 3, +1},
    {"right, click above", 2, 3, 32, 48, 8, 0, 100, 20, 3, 3, -1},
    {"left, click below", 2, 3, 32, 48, -8, 0, 100, 60, 1, 3, -1},
    {"left, click above", 2, 3, 32, 48, -8, 0, 100, 20, 1, 3, +1},
    {"up, click right", 2, 3, 32, 48, 0, -8, 40, 300, 2, 2, -1},
    {"up, click left", 2, 3, 32, 48, 0, -8, 20, 300, 2, 2, +1},
    {"down, click right", 2, 3, 32, 48, 0, 8, 40, 0, 2, 4, +1},
    {"down, click left", 2, 3, 32, 48, 0, 8, 20, 0, 2, 4, -1},
    // Compared with the corner, not the centre: one pixel either side counts.
    {"right, one pixel below the corner", 2, 3, 32, 48, 8, 0, 0, 49, 3, 3, +1},
    {"up, one pixel left of the corner", 2, 3, 32, 48, 0, -8, 31, 48, 2, 2, +1},
    {"level with the corner, moving sideways", 2, 3, 32, 48, 8, 0, 100, 48, 0, 0, 0},
    {"level with the corner, moving up", 2, 3, 32, 48, 0, -8, 32, 10, 0, 0, 0},
    {"top row, moving up", 2, 0, 32, 0, 0, -8, 100, 100, 0, 0, 0},
    {"bottom row, moving down", 2, 19, 32, 304, 0, 8, 100, 100, 0, 0, 0},
    {"column 0, moving left", 0, 3, 0, 48, -8, 0, 100, 100, 0, 0, 0},
    {"column 31, moving right", 31, 3, 496, 48, 8, 0, 100, 100, 0, 0, 0},
    // Between ticks the cell is the one before the latest step: a ball that
    // has just reached cell 3's corner gets the bumper in cell 3 itself.
    {"just stepped onto the next cell", 2, 3, 48, 48, 8, 0, 100, 60, 3, 3, +1},
    {"the last row still places upwards", 2, 19, 32, 304, 0, -8, 100, 0, 2, 18, -1},
    {"a click in the bottom strip", 2, 3, 32, 48, 0, -8, 100, 335, 2, 2, -1},
};

TEST(NewBumper, PlacementRule) {
  for (const Placement& p : kPlacements) {
    SCOPED_TRACE(p.what);
    recording::Reset();
    ballx = p.ballx;
    bally = p.bally;
    hpos = p.hpos;
    vpos = p.vpos;
    dh = p.dh;
    dv = p.dv;
    NewBumper(p.click_h, p.click_v);

    // The whole grid is compared, so a bumper in a wrong cell fails as surely as a missing one.
    // This needs Reset to leave the grid empty before each case.
    std::int32_t want[kColumns][kRows] = {};
    if (p.want_d != 0) want[p.want_x][p.want_y] = p.want_d;
    for (int x = 0; x < kColumns; ++x) {
      for (int y = 0; y < kRows; ++y) {
        ASSERT_EQ(bumper[x][y], want[x][y]) << "cell " << x << "," << y;
      }
    }
    if (p.want_d != 0) {
      EXPECT_THAT(Rec().calls, ElementsAre("ShowBumper " + std::to_string(p.want_x) + " " +
                                           std::to_string(p.want_y)));
    } else {
      EXPECT_THAT(Rec().calls, IsEmpty());
    }
  }
}

// The direction is not set here but comes from Reset, which leaves the ball moving right. The same
// click places a bumper at (3, 3) in the table's first row, so the one under the ball is what
// stops it.
TEST(NewBumper, IgnoredWhileTheBallsCellHoldsABumper) {
  recording::Reset();
  ballx = 2;
  bally = 3;
  hpos = 32;
  vpos = 48;
  bumper[2][3] = -1;
  NewBumper(100, 60);
  EXPECT_EQ(bumper[3][3], 0);
  EXPECT_THAT(Rec().calls, IsEmpty());
}

TEST(NewBumper, ReplacesTheOtherOrientation) {
  recording::Reset();
  ballx = 2;
  bally = 3;
  hpos = 32;
  vpos = 48;
  // A bumper in the cell ahead does not block the click, unlike one in the ball's own cell.
  bumper[3][3] = -1;
  NewBumper(100, 60);
  EXPECT_EQ(bumper[3][3], +1);
}

TEST(NewBumper, TheBallTurnsTowardsTheClickWhenItReachesTheCell) {
  recording::Reset();
  targeth = 256;
  targetv = 160;
  hpos = 32;
  vpos = 48;
  FrameMove();  // cell (2, 3), to 40
  // The ball is now at 40, half-way across, but ballx is still 2, so the cell ahead is 3. A cell
  // is 16 pixels and a step is 8, so the ball needs one more step before it can obey the new
  // bumper.
  NewBumper(100, 60);
  EXPECT_EQ(bumper[3][3], +1);
  FrameMove();  // between cells, to 48
  EXPECT_EQ(dh, 8);
  FrameMove();  // on cell (3, 3): turns down and steps
  EXPECT_EQ(dh, 0);
  EXPECT_EQ(dv, 8);
  EXPECT_EQ(hpos, 48);
  EXPECT_EQ(vpos, 56);
}

TEST(DrawBumper, ErasesTheCellAndDrawsItsStroke) {
  struct Case {
    int value;
    std::vector<std::string> want;
  };
  // Cell (3, 2) has its corner at 3 * 16 = 48, 2 * 16 = 32. The backslash runs down from that
  // corner; the slash starts 14 lower, at 46, and runs up. An empty cell is still erased, which is
  // how an old stroke disappears.
  const Case cases[] = {
      {0, {"PenWide", "EraseRect 48 32 64 48"}},
      {+1, {"PenWide", "EraseRect 48 32 64 48", "MoveTo 48 32", "Line 14 14"}},
      {-1, {"PenWide", "EraseRect 48 32 64 48", "MoveTo 48 46", "Line 14 -14"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    recording::Reset();
    bumper[3][2] = c.value;
    DrawBumper(3, 2);
    EXPECT_EQ(Rec().calls, c.want);
  }
}

}  // namespace
