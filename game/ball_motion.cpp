#include "game/ball_motion.h"

#include "game/frontend.h"
#include "game/game_state.h"
#include "game/targets.h"
#include "game/zoom.h"

namespace {

// The ball is slowed a little in the top 80 pixels of the playfield by an
// empty counting loop; the volatile counter keeps the compiler from
// removing it.
void TopRowsDelay() {
  volatile std::int32_t count = 0;
  while (count < 255) count = count + 1;
}

// Each step starts on a new tick. TickCount is read again after every sleep,
// so a wake-up that comes early only costs one more sleep.
void WaitForNextTick() {
  const std::uint32_t t = TickCount();
  while (TickCount() == t) SleepUntilNextTick();
}

}  // namespace

std::int32_t FindCell() {
  ballx = hpos / kCell;
  bally = vpos / kCell;
  return bumper[ballx][bally];
}

bool OnWholeCell() { return hpos % kCell == 0 && vpos % kCell == 0; }

void TurnBall(std::int32_t c) {
  if (c == 0) return;
  if (dv < 0) {          // up: a backslash turns it left, a slash right
    dh = c > 0 ? -kStep : kStep;
    dv = 0;
  } else if (dv > 0) {   // down: backslash right, slash left
    dh = c > 0 ? kStep : -kStep;
    dv = 0;
  } else if (dh < 0) {   // left: backslash up, slash down
    dh = 0;
    dv = c > 0 ? -kStep : kStep;
  } else if (dh > 0) {   // right: backslash down, slash up
    dh = 0;
    dv = c > 0 ? kStep : -kStep;
  }
}

void FrameMove() {
  const std::int32_t c = FindCell();
  if (OnWholeCell()) TurnBall(c);
  BallMove();
}

void BallMove() {
  // The target's cell before anything moves: where the zoom starts from if
  // this step ends the game.
  Rect r;
  SetRect(r, targeth, targetv, targeth + kCell, targetv + kCell);

  WaitForNextTick();
  if (vpos < 80) TopRowsDelay();

  DrawBall();
  hpos += dh;
  vpos += dv;
  // The edges are tested on the corner against the playfield's full size: a
  // step that would carry it to 512 or 320 (or below 0) is taken back.
  if (hpos >= kFieldWidth || hpos < 0) {
    hpos -= dh;
    dh = -dh;
  }
  if (vpos >= kFieldHeight || vpos < 0) {
    vpos -= dv;
    dv = -dv;
  }

  if (hpos == targeth && vpos == targetv) {
    SysBeep(2);
    target -= 1;
    if (target > 0) {
      NewTarget();
    } else {
      const std::int32_t e = ElapsedSeconds();
      if (e < besttime) besttime = e;
      Zoomer(r, PortBounds());
      // NewGame draws the new ball itself.
      NewGame();
      return;
    }
  }
  DrawBall();
}
