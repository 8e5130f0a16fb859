#include "shell/trel_application.h"

#include <cstdio>

#include "shell/run_loop.h"

void TrelApplication::terminate(NSObject*) {
  std::puts("TrelApplication.terminate");
  std::fflush(stdout);
  QuitDesired = true;
}
