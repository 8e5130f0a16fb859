#include "game/repaint.h"

#include "game/bumpers.h"
#include "game/frontend.h"
#include "game/game_state.h"
#include "game/strip.h"
#include "game/targets.h"

void RedrawWindow() {
  for (std::int32_t i = 0; i < kColumns; ++i) {
    for (std::int32_t j = 0; j < kRows; ++j) DrawBumper(i, j);
  }
  // Every redraw starts from a cleared window, so the best-time box that
  // NewGame drew would vanish at the next frame without this.
  DrawBestTime();
  DrawTime();
  DrawBall();
  DrawTarget();
  DrawTitle();
}
