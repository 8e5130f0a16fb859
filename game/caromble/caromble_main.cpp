// Caromble's program entry: the shell, the game window and the first game,
// the handlers and the frame timer, then the run loop until a quit.
#include "ball_picture.h"
#include "foundation/standard_streams.h"
#include "game/frontend.h"
#include "game/game_state.h"
#include "game/program_options.h"
#include "game_window.h"
#include "random_cells.h"
#include "shell/background_timer.h"
#include "shell/menus.h"
#include "shell/trelkit.h"
#include "toolbox/ticks.h"

namespace {

constexpr char kUsage[] =
    "Usage: caromble [FILE...]\n"
    "       caromble --help | --version\n"
    "A ball game: click to drop a bumper ahead of the ball and hit the target\n"
    "nine times against the clock. Ctrl+Q quits; F10 opens the menu bar.\n"
    "\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n";

}  // namespace

int main(int argc, char** argv) {
  PrepareStandardStreams();
  const std::optional<int> answered =
      AnswerProgramOptions(argc, argv, "caromble", CAROMBLE_VERSION, kUsage);
  if (answered) return *answered;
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
