/*
 * Moves and draws the target, whose shared corner must still hold the old cell when that cell is
 * erased.
 */
#include "game/targets.h"

#include "game/frontend.h"
#include "game/game_state.h"

void NewTarget() {
  Rect r;
  SetRect(r, targeth, targetv, targeth + kCell, targetv + kCell);
  EraseRect(r);
  targeth = Rand16(kColumns);
  targetv = Rand16(kRows);
  DrawTarget();
}

void DrawTarget() {
  PenReset();
  PenWide();
  Rect r;
  SetRect(r, targeth, targetv, targeth + kCell, targetv + kCell);
  FrameRect(r);
  MoveTo(targeth + 4, targetv + 12);
  // One character only, so target must stay within 0 to 9.
  DrawChar(static_cast<char>('0' + target));
}
