#include "event_loop.h"

#include "ball_image.h"
#include "classic_window.h"
#include "game/ball_motion.h"
#include "game/bumpers.h"
#include "game/frontend.h"
#include "game/game_state.h"
#include "game/strip.h"

bool done = false;
EventRecord evt;
std::int32_t spot = 0;

void LoopPass() {
  spot = FindCell();
  if (OnWholeCell()) {
    if (GetNextEvent(everyEvent, &evt)) {
      switch (evt.what) {
        case mouseDown:
          GlobalToLocal(&evt.where);
          NewBumper(evt.where.h, evt.where.v);
          break;
        case keyDown:
          done = true;
          break;
        default:
          // Releases, auto-repeats and everything else mean nothing here.
          break;
      }
    }
    TurnBall(spot);
  }
  BallMove();
  DrawTime();
}

void StartClassic() {
  done = false;
  Init_Window();
  // The title is drawn once: nothing repaints the window.
  DrawTitle();
  InitCursor();
  InitBall();
  NewGame();
}

void EndClassic() { DisposeWindow(FrontWindow()); }

int CarombleClassic() {
  StartClassic();
  while (!done) LoopPass();
  EndClassic();
  return 0;
}
