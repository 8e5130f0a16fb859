// The backends' constructors, for host.cpp's choice only. Code above the
// seam never names a backend.
#pragma once

#include <memory>

#include "host/host.h"

namespace host {

// The headless host from the environment; exits with a message when the
// environment describes it wrongly.
std::unique_ptr<Host> MakeHeadlessHost();
// The gtk host, or null when GTK cannot open a display.
std::unique_ptr<Host> MakeGtkHost();
// Sends every message of GLib and GTK to stderr; done once, before a host
// is made.
void RouteGlibLogsToStderr();

}  // namespace host
