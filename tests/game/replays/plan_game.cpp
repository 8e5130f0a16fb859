// Plans the clicks of a scripted game of Caromble for the headless replays.
//
//   plan_game CLOCK_START_SECONDS GAMES
//
// Runs the game's rules on the recording front end with Caromble's own
// generator of random cells, seeded as the program seeds it (from the
// headless clock's start), and the program's timing: frame k at 0.02 k s,
// each step on the tick after it. After every frame it decides whether a
// click before the next frame would steer the ball onto the target, and if
// so writes the click as a script line. The ball is turned into the target's
// row or column when the cell just ahead of it is level with the target.
// The planned hits are written as comments, so a replay can be checked
// against them. Stops once GAMES games are complete.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/ball_motion.h"
#include "game/bumpers.h"
#include "game/game_state.h"
#include "random_cells.h"
#include "recording.h"

namespace {

constexpr double kFrameSeconds = 0.02;
constexpr int kMaxFrames = 50 * 60 * 10;  // ten minutes of play

// The toolbox's tick count at a host instant in microseconds: sixtieths of
// a second, modulo 2^32.
std::uint32_t TicksAt(std::int64_t us) {
  return static_cast<std::uint32_t>(static_cast<unsigned __int128>(us) * 60 / 1000000);
}

// The click that puts a bumper into the cell ahead turning the ball towards
// the target, or false when none would help.
bool SteeringClick(int& h, int& v) {
  const int ahead_x = ballx + (dh > 0) - (dh < 0);
  const int ahead_y = bally + (dv > 0) - (dv < 0);
  const int tx = targeth / kCell;
  const int ty = targetv / kCell;
  if (bumper[ballx][bally] != 0) return false;
  if (dh != 0 && ahead_x == tx && ty != bally && ahead_x >= 0 && ahead_x < kColumns) {
    h = hpos;
    v = ty > bally ? vpos + 8 : vpos - 8;
    return v >= 0 && v < 342;
  }
  if (dv != 0 && ahead_y == ty && tx != ballx && ahead_y >= 0 && ahead_y < kRows) {
    v = vpos;
    h = tx > ballx ? hpos + 8 : hpos - 8;
    return h >= 0 && h < 512;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: plan_game CLOCK_START_SECONDS GAMES\n");
    return 2;
  }
  const auto start = static_cast<std::int64_t>(std::llround(std::atof(argv[1]) * 1e6));
  const int games = std::atoi(argv[2]);

  recording::Reset();
  auto& rec = recording::Rec();
  // The program's start: seeded from the clock, then the first game.
  // Rand16 is always called for a column, then a row.
  RandomCells cells;
  cells.seed(static_cast<std::uint64_t>(start));
  for (int n = 0; n < 4 * 1000; ++n) rec.rand16.push_back(cells.next(n % 2 == 0 ? 32 : 20));
  rec.ticks = TicksAt(start);
  NewGame();
  std::printf("# ball %d %d, target %d %d\n", hpos, vpos, targeth, targetv);

  int completed = 0;
  for (int k = 1; k <= kMaxFrames && completed < games; ++k) {
    const double t = k * kFrameSeconds;
    rec.ticks = TicksAt(start + static_cast<std::int64_t>(std::llround(t * 1e6)));
    rec.calls.clear();
    const std::int32_t left = target;
    FrameMove();
    if (!recording::CallsStartingWith("SysBeep").empty()) {
      if (left == 1) {
        ++completed;
        std::printf("# %.2f hit %d, game %d complete, best time %d\n", t, 10 - left, completed,
                    besttime);
      } else {
        std::printf("# %.2f hit %d\n", t, 10 - left);
      }
    }
    int h = 0, v = 0;
    if (SteeringClick(h, v)) {
      // Only clicks that change the grid are written: a second click for a
      // bumper already in place would change nothing.
      std::int32_t before[kColumns][kRows];
      std::memcpy(before, bumper, sizeof before);
      NewBumper(h, v);
      if (std::memcmp(before, bumper, sizeof before) != 0) {
        std::printf("%.2f click %d %d\n", t + kFrameSeconds / 2, h, v);
      }
    }
  }
  if (completed < games) {
    std::fprintf(stderr, "plan_game: only %d of %d games complete\n", completed, games);
    return 1;
  }
  return 0;
}
