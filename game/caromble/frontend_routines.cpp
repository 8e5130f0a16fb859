// The routines of the rules' seam (game/frontend.h) as Caromble does them:
// Pintra's pen and port, the toolbox's tick wait, and nothing extra when a
// game starts or a bumper is placed, because every frame repaints the whole
// window.
#include "game/frontend.h"

void PenReset() {
  PenSize(1);
  PenMode(8);
}

void PenWide() { PenSize(2); }

Rect PortBounds() {
  Rect r;
  GetPortBounds(thePort, r);
  return r;
}

void SleepUntilNextTick() { WaitForTickChange(); }

void FinishNewGame() {}

void ShowBumper(int, int) {}
