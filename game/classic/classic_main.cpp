// caromble-classic: the game on the one-bit toolbox, its own loop until a
// key press.
#include "event_loop.h"
#include "foundation/standard_streams.h"
#include "game/program_options.h"

namespace {

constexpr char kUsage[] =
    "Usage: caromble-classic\n"
    "       caromble-classic --help | --version\n"
    "The ball game Caromble in one-bit black and white: click to drop a bumper\n"
    "ahead of the ball and hit the target nine times. Any key ends it.\n"
    "\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n";

}  // namespace

int main(int argc, char** argv) {
  PrepareStandardStreams();
  const std::optional<int> answered =
      AnswerProgramOptions(argc, argv, "caromble-classic", CAROMBLE_VERSION, kUsage);
  if (answered) return *answered;
  return CarombleClassic();
}
