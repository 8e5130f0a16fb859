/*
 * Turns a terminate request into a flag for the run loop.
 */
#include "shell/trel_application.h"

#include "foundation/say.h"
#include "shell/run_loop.h"

void TrelApplication::terminate(NSObject*) {
  Say("TrelApplication.terminate");
  QuitDesired = true;
}
