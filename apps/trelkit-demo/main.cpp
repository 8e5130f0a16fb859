// The shell on its own: it starts, reports that launching has finished,
// runs the loop until it is asked to quit (the Quit command, SIGTERM or
// Ctrl+C), and leaves.
#include "shell/trelkit.h"

int main() {
  TrelInit();
  TrelMain();
  TrelClobber();
  return 0;
}
