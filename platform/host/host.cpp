#include "host/host.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/headless/headless_host.h"
#include "host/host_backends_internal.h"

namespace host {

namespace {

std::unique_ptr<Host>& installed() {
  static std::unique_ptr<Host> host;
  return host;
}

[[noreturn]] void no_host(const char* message) {
  std::fprintf(stderr, "%s\n", message);
  std::exit(1);
}

bool has_display() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

// The headless backend is taken only when asked for by name, so a program
// never runs without a window by accident.
std::unique_ptr<Host> choose() {
  route_glib_logs_to_stderr();
  const char* name = std::getenv("CAROMBLE_HOST");
  if (name && std::strcmp(name, "headless") == 0) return make_headless_host();
  if (name && *name && std::strcmp(name, "gtk") != 0) {
    std::fprintf(stderr, "CAROMBLE_HOST=%s is not a host: use gtk or headless\n", name);
    std::exit(1);
  }
  bool asked = name && *name;
  if (!asked && !has_display()) {
    no_host("no display to open windows on: set DISPLAY, or CAROMBLE_HOST=headless to run "
            "without one");
  }
  auto gtk = make_gtk_host();
  if (!gtk) {
    no_host("CAROMBLE_HOST=gtk: GTK cannot open the display (is DISPLAY set and the X server "
            "running?)");
  }
  return gtk;
}

}  // namespace

Host& current() {
  auto& host = installed();
  if (!host) host = choose();
  return *host;
}

void install(std::unique_ptr<Host> h) { installed() = std::move(h); }

std::unique_ptr<Host> make_headless_host() { return headless::HeadlessHost::fromEnvironment(); }

}  // namespace host
