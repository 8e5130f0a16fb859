#include "host/host.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/plain_text.h"
#include "host/headless/headless_host.h"
#include "host/host_backends_internal.h"

namespace host {

namespace {

std::unique_ptr<Host>& Installed() {
  static std::unique_ptr<Host> host;
  return host;
}

[[noreturn]] void NoHost(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  std::exit(1);
}

// The variable's value, or null when it is unset or empty (GDK treats both
// the same).
const char* SetVariable(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

bool HasDisplay() { return SetVariable("DISPLAY") || SetVariable("WAYLAND_DISPLAY"); }

// Why GTK opened no display, from what it was given: the variables that
// chose the backend are named only when they were set, and the display is
// named as the variable gave it.
std::string NoDisplayMessage() {
  std::string line;
  if (const char* host = SetVariable("CAROMBLE_HOST")) {
    line = "CAROMBLE_HOST=" + PlainText(host) + ": ";
  }
  const char* x11 = SetVariable("DISPLAY");
  const char* wayland = SetVariable("WAYLAND_DISPLAY");
  if (const char* backend = SetVariable("GDK_BACKEND")) {
    line += "GDK_BACKEND=" + PlainText(backend) + ": GTK cannot open a display with it";
    if (x11) line += " (DISPLAY is " + PlainText(x11) + ")";
    if (wayland) line += " (WAYLAND_DISPLAY is " + PlainText(wayland) + ")";
    return line;
  }
  if (x11 && wayland) {
    return line + "cannot open the display " + PlainText(wayland) + " (WAYLAND_DISPLAY) nor " +
           PlainText(x11) + " (DISPLAY): no compositor or X server there accepts the connection";
  }
  if (wayland) {
    return line + "cannot open the display " + PlainText(wayland) +
           " (WAYLAND_DISPLAY): no compositor there accepts the connection";
  }
  if (x11) {
    return line + "cannot open the display " + PlainText(x11) +
           " (DISPLAY): no X server there accepts the connection";
  }
  return line + "no display to open windows on: set DISPLAY or WAYLAND_DISPLAY";
}

// The headless backend is taken only when asked for by name, so a program
// never runs without a window by accident.
std::unique_ptr<Host> Choose() {
  RouteGlibLogsToStderr();
  const char* name = std::getenv("CAROMBLE_HOST");
  if (name && std::strcmp(name, "headless") == 0) return MakeHeadlessHost();
  if (name && *name && std::strcmp(name, "gtk") != 0) {
    std::fprintf(stderr, "CAROMBLE_HOST=%s is not a host: use gtk or headless\n",
                 PlainText(name).c_str());
    std::exit(1);
  }
  bool asked = name && *name;
  if (!asked && !HasDisplay()) {
    NoHost("no display to open windows on: set DISPLAY, or CAROMBLE_HOST=headless to run "
            "without one");
  }
  auto gtk = MakeGtkHost();
  if (!gtk) NoHost(NoDisplayMessage());
  return gtk;
}

}  // namespace

Host& Current() {
  auto& host = Installed();
  if (!host) host = Choose();
  return *host;
}

void Install(std::unique_ptr<Host> h) { Installed() = std::move(h); }

std::unique_ptr<Host> MakeHeadlessHost() { return headless::HeadlessHost::from_environment(); }

}  // namespace host
