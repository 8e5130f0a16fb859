#include "game/strip.h"

#include "game/game_state.h"

// About 64 characters, so that it ends well before the best-time box at
// h 430 in the 12-point default font.
const char kCreditLine[] = "Caromble: click to drop bumpers, hit the targets 9 to 1 in time";

void NumBox(Rect r, std::int32_t n) {
  EraseRect(r);
  MoveTo(r.left + 4, r.top + 12);
  Str255 text;
  NumToString(n, text);
  DrawString(text);
}

void DrawTime() {
  Rect r;
  SetRect(r, 475, 324, 510, 340);
  NumBox(r, ElapsedSeconds());
}

void DrawBestTime() {
  if (besttime >= kNoBestTime) return;
  Rect r;
  SetRect(r, 430, 324, 480, 340);
  NumBox(r, besttime);
}

void DrawTitle() {
  PenWide();
  MoveTo(0, kFieldHeight);
  Line(kFieldWidth, 0);
  MoveTo(10, 336);
  const Str255 text(kCreditLine);
  DrawString(text);
}
