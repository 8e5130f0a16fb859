/// @file
/// TrelApplication: the program's application object. It differs from the
/// window system's in one method: a quit request only marks the quit as
/// desired, and the run loop carries it out (see run_loop.h).
#pragma once

#include "api/api.h"
#include "appkit/application.h"

/// The application object that TrelInit makes.
class CAROMBLE_API TrelApplication : public NSApplication {
 public:
  /// An application object; TrelInit makes the one of the process.
  TrelApplication() = default;
  /// "TrelApplication".
  const char* className() const override { return "TrelApplication"; }

  /// Prints "TrelApplication.terminate" on standard output and sets
  /// QuitDesired. The request is not handed on: the program ends only when
  /// TrelMain returns.
  void terminate(NSObject* sender) override;
};
