// The routines of the rules' seam (game/frontend.h) as the classic build
// does them: QuickDraw's pen, the window's own port, a pacing wait that
// shows every step, the events discarded when a game starts, and a bumper
// drawn the moment it is placed, since nothing repaints the window.
#include "classic_window.h"
#include "game/bumpers.h"
#include "game/frontend.h"
#include "quickdraw/event_manager.h"

void PenReset() { PenNormal(); }

void PenWide() { PenSize(2, 2); }

Rect PortBounds() {
  Rect r;
  GetPortBounds(theport, &r);
  return r;
}

void SleepUntilNextTick() {
  // The window is shown before the sleep, so the step drawn in the pass
  // just ended reaches the screen; input that comes meanwhile is queued.
  QDFlushPortBuffer(theport, nullptr);
  WaitForTickChange();
}

void FinishNewGame() { FlushEvents(everyEvent, 0); }

void ShowBumper(int x, int y) { DrawBumper(x, y); }
