#include "game/bumpers.h"

#include "game/frontend.h"
#include "game/game_state.h"

void NewBumper(std::int32_t h, std::int32_t v) {
  if (bumper[ballx][bally] != 0) return;

  // The click is compared with the ball's corner after its latest step,
  // while the cell ahead is counted from the cell it stood on before it.
  std::int32_t x = ballx;
  std::int32_t y = bally;
  std::int32_t d = 0;
  if (dv < 0 && y > 0) {
    if (h > hpos) { y -= 1; d = -1; }
    if (h < hpos) { y -= 1; d = +1; }
  }
  if (dv > 0 && y < kRows - 1) {
    if (h > hpos) { y += 1; d = +1; }
    if (h < hpos) { y += 1; d = -1; }
  }
  if (dh < 0 && x > 0) {
    if (v > vpos) { x -= 1; d = -1; }
    if (v < vpos) { x -= 1; d = +1; }
  }
  if (dh > 0 && x < kColumns - 1) {
    if (v > vpos) { x += 1; d = +1; }
    if (v < vpos) { x += 1; d = -1; }
  }
  if (d == 0) return;
  bumper[x][y] = d;
  ShowBumper(x, y);
}

void DrawBumper(std::int32_t i, std::int32_t j) {
  PenWide();
  const std::int32_t left = kCell * i;
  const std::int32_t top = kCell * j;
  Rect r;
  SetRect(r, left, top, left + kCell, top + kCell);
  EraseRect(r);
  if (bumper[i][j] > 0) {
    MoveTo(left, top);
    Line(14, 14);
  }
  if (bumper[i][j] < 0) {
    MoveTo(left, top + 14);
    Line(14, -14);
  }
}
