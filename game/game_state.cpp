#include "game/game_state.h"

#include "game/frontend.h"
#include "game/strip.h"
#include "game/targets.h"

std::int32_t hpos = 0, vpos = 0;
std::int32_t dh = kStep, dv = 0;
std::int32_t ballx = 0, bally = 0;
std::int32_t bumper[kColumns][kRows] = {};
std::int32_t targeth = 0, targetv = 0;
std::int32_t target = 9;
std::uint32_t timer = 0;
std::int32_t besttime = kNoBestTime;

std::int32_t ElapsedSeconds() {
  // Unsigned subtraction is the difference modulo 2^32, so a game that spans
  // the wrap of the tick counter still gets its true length.
  const std::uint32_t ticks = TickCount() - timer;
  return static_cast<std::int32_t>(ticks / kTicksPerSecond);
}

void NewGame() {
  // The playfield only: the bottom strip keeps its texts.
  Rect r = PortBounds();
  r.bottom = kFieldHeight;
  EraseRect(r);

  hpos = Rand16(kColumns);
  vpos = Rand16(kRows);
  target = 9;
  NewTarget();
  DrawBall();
  DrawTarget();
  timer = TickCount();
  for (auto& column : bumper) {
    for (auto& cell : column) cell = 0;
  }
  DrawBestTime();
  FinishNewGame();
}
