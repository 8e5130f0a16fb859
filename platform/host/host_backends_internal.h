// The backends' constructors, for host.cpp's choice only. Code above the
// seam never names a backend.
#pragma once

#include <memory>

#include "host/host.h"

namespace host {

// The headless host from the environment; exits with a message when the
// environment describes it wrongly.
std::unique_ptr<Host> make_headless_host();
// The gtk host, or null when GTK cannot open a display.
std::unique_ptr<Host> make_gtk_host();
// Sends every message of GLib and GTK to stderr; done once, before a host
// is made.
void route_glib_logs_to_stderr();

}  // namespace host
