// Caromble's program entry: the shell, the game window and the first game,
// the handlers and the frame timer, then the run loop until a quit.
#include "ball_picture.h"
#include "game/frontend.h"
#include "game/game_state.h"
#include "game_window.h"
#include "random_cells.h"
#include "shell/background_timer.h"
#include "shell/menus.h"
#include "shell/trelkit.h"
#include "toolbox/ticks.h"

int main() {
  TrelInit();
  TrelApple("About Caromble", nullptr);
  Init_Window();
  // The clock to the microsecond, so a headless run with a fixed clock
  // start replays the same games.
  SeedRandom(static_cast<std::uint64_t>(MicrosecondCount()));
  InitCursor();
  InitBall();
  NewGame();
  RegisterWindow();
  TrelBackgroundWithDuration(Frame, 0.02);
  TrelMain();
  TrelClobber();
  return 0;
}
