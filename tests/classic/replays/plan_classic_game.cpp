// Plans the clicks of a scripted game of caromble-classic for the headless
// replays.
//
//   plan_classic_game CLOCK_START_SECONDS GAMES
//
// Runs the classic front end itself in this process, on a headless host
// whose clock starts where the replay's will, and plays it pass by pass as
// the program does. Before each pass on a whole cell it decides whether a
// click would steer the ball onto the target, and if so posts the click
// there and writes it as a script line half a tick earlier: a scripted click
// is taken in at the first poll after its time, which is this pass's
// GetNextEvent. The ball is turned into the target's row or column when the
// cell just ahead of it is level with the target. A click's release is read
// and dropped at the next whole cell, so no click is planned there. The
// hits are written as comments, so that a replay can be checked against
// them. Stops once GAMES games are complete.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "classic_window.h"
#include "event_loop.h"
#include "game/game_state.h"
#include "host/headless/headless_host.h"
#include "quickdraw/window_record_internal.h"

namespace {

constexpr int kMaxPasses = 60 * 60 * 10;  // ten minutes of play
constexpr host::Instant kHalfTick = 1'000'000 / 120;

// The click that puts a bumper into the cell ahead turning the ball towards
// the target, or false when none would help.
bool SteeringClick(int& h, int& v) {
  const int x = hpos / kCell, y = vpos / kCell;
  const int ahead_x = x + (dh > 0) - (dh < 0);
  const int ahead_y = y + (dv > 0) - (dv < 0);
  const int tx = targeth / kCell, ty = targetv / kCell;
  if (bumper[x][y] != 0) return false;
  if (dh != 0 && ahead_x == tx && ty != y && ahead_x >= 0 && ahead_x < kColumns) {
    h = hpos;
    v = ty > y ? vpos + 8 : vpos - 8;
    // The bumper that turns the ball towards the target's row.
    const int want = (dh > 0) == (ty > y) ? +1 : -1;
    return bumper[ahead_x][y] != want;
  }
  if (dv != 0 && ahead_y == ty && tx != x && ahead_y >= 0 && ahead_y < kRows) {
    v = vpos;
    h = tx > x ? hpos + 8 : hpos - 8;
    const int want = (dv > 0) == (tx > x) ? +1 : -1;
    return bumper[x][ahead_y] != want;
  }
  return false;
}

double Seconds(host::Instant since_start) { return static_cast<double>(since_start) / 1e6; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: plan_classic_game CLOCK_START_SECONDS GAMES\n");
    return 2;
  }
  host::headless::Options options;
  options.clock_start = std::llround(std::atof(argv[1]) * 1e6);
  options.end_after_script = false;
  const int games = std::atoi(argv[2]);
  auto owned = std::make_unique<host::headless::HeadlessHost>(options);
  host::headless::HeadlessHost& h = *owned;
  host::Install(std::move(owned));
  const host::Instant start = h.clock().start();

  StartClassic();
  std::printf("# ball %d %d, target %d %d\n", hpos, vpos, targeth, targetv);
  int completed = 0;
  bool release_pending = false;
  for (int pass = 0; pass < kMaxPasses && completed < games; ++pass) {
    if (hpos % kCell == 0 && vpos % kCell == 0) {
      int ch = 0, cv = 0;
      if (release_pending) {
        release_pending = false;
      } else if (SteeringClick(ch, cv)) {
        for (auto kind : {host::EventKind::kMouseDown, host::EventKind::kMouseUp}) {
          host::InputEvent e;
          e.kind = kind;
          e.window = wind->native;
          e.x = ch;
          e.y = cv;
          e.button = 1;
          h.post(e);
        }
        release_pending = true;
        std::printf("%.6f click %d %d\n", Seconds(h.now() - start - kHalfTick), ch, cv);
      }
    }
    const int beeps = h.beep_count();
    const int left = target;
    LoopPass();
    if (h.beep_count() != beeps) {
      // The beep sounds during this pass's step, at the tick it slept to.
      const double t = Seconds(h.now() - start);
      if (left == 1) {
        ++completed;
        std::printf("# %.6f hit %d, game %d complete, best time %d\n", t, 10 - left, completed,
                    besttime);
      } else {
        std::printf("# %.6f hit %d\n", t, 10 - left);
      }
    }
  }
  EndClassic();
  if (completed < games) {
    std::fprintf(stderr, "plan_classic_game: only %d of %d games complete\n", completed, games);
    return 1;
  }
  return 0;
}
