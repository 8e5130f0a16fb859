/*
 * Drives the game from set-up through repeated passes to tear-down. A pass reports a key press
 * through the shared flag, which the loop tests only between passes, so that pass still moves the
 * ball.
 */
#include "event_loop.h"

#include "ball_image.h"
#include "classic_window.h"
#include "game/ball_motion.h"
#include "game/bumpers.h"
#include "game/frontend.h"
#include "game/game_state.h"
#include "game/strip.h"

namespace classic {

bool done = false;
EventRecord evt;
std::int32_t spot = 0;

}  // namespace classic

void LoopPass() {
  classic::spot = FindCell();
  if (OnWholeCell()) {
    if (GetNextEvent(everyEvent, &classic::evt)) {
      switch (classic::evt.what) {
        case mouseDown:
          // The event carries screen coordinates; the bumper is placed by window ones.
          GlobalToLocal(&classic::evt.where);
          NewBumper(classic::evt.where.h, classic::evt.where.v);
          break;
        case keyDown:
          classic::done = true;
          break;
        default:
          // Releases, auto-repeats and everything else mean nothing here.
          break;
      }
    }
    // The value predates the click above, so a bumper just placed in the ball's own cell does not
    // turn it now.
    TurnBall(classic::spot);
  }
  BallMove();
  DrawTime();
}

void StartClassic() {
  classic::done = false;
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
  while (!classic::done) LoopPass();
  EndClassic();
  return 0;
}
