// TrelApplication: the program's application object. It differs from the
// window system's in one method: a quit request only marks the quit as
// desired, and the run loop carries it out (see run_loop.h).
#pragma once

#include "appkit/application.h"

class TrelApplication : public NSApplication {
 public:
  TrelApplication() = default;
  const char* className() const override { return "TrelApplication"; }

  // Prints "TrelApplication.terminate" and sets QuitDesired. The request is
  // not handed on: the program ends only when TrelMain returns.
  void terminate(NSObject* sender) override;
};
