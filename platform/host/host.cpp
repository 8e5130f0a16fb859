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

std::unique_ptr<Host>& installed() {
  static std::unique_ptr<Host> host;
  return host;
}

[[noreturn]] void no_host(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  std::exit(1);
}

// The variable's value, or null when it is unset or empty (GDK treats both
// the same).
const char* set_variable(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

bool has_display() { return set_variable("DISPLAY") || set_variable("WAYLAND_DISPLAY"); }

// Why GTK opened no display, from what it was given: the variables that
// chose the backend are named only when they were set, and the display is
// named as the variable gave it.
std::string no_display_message() {
  std::string line;
  if (const char* host = set_variable("CAROMBLE_HOST")) {
    line = "CAROMBLE_HOST=" + PlainText(host) + ": ";
  }
  const char* x11 = set_variable("DISPLAY");
  const char* wayland = set_variable("WAYLAND_DISPLAY");
  if (const char* backend = set_variable("GDK_BACKEND")) {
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
std::unique_ptr<Host> choose() {
  route_glib_logs_to_stderr();
  const char* name = std::getenv("CAROMBLE_HOST");
  if (name && std::strcmp(name, "headless") == 0) return make_headless_host();
  if (name && *name && std::strcmp(name, "gtk") != 0) {
    std::fprintf(stderr, "CAROMBLE_HOST=%s is not a host: use gtk or headless\n",
                 PlainText(name).c_str());
    std::exit(1);
  }
  bool asked = name && *name;
  if (!asked && !has_display()) {
    no_host("no display to open windows on: set DISPLAY, or CAROMBLE_HOST=headless to run "
            "without one");
  }
  auto gtk = make_gtk_host();
  if (!gtk) no_host(no_display_message());
  return gtk;
}

}  // namespace

Host& current() {
  auto& host = installed();
  if (!host) host = choose();
  return *host;
}

void install(std::unique_ptr<Host> h) { installed() = std::move(h); }

std::unique_ptr<Host> make_headless_host() { return headless::HeadlessHost::from_environment(); }

}  // namespace host

namespace host {

PixelRect Bounds(const PixelRegion& region) {
  std::int64_t x0 = INT64_MAX, y0 = INT64_MAX, x1 = INT64_MIN, y1 = INT64_MIN;
  for (const PixelRect& r : region) {
    if (r.width <= 0 || r.height <= 0) continue;
    x0 = std::min<std::int64_t>(x0, r.x);
    y0 = std::min<std::int64_t>(y0, r.y);
    x1 = std::max(x1, std::int64_t{r.x} + r.width);
    y1 = std::max(y1, std::int64_t{r.y} + r.height);
  }
  if (x1 <= x0 || y1 <= y0) return {};
  const auto clamp = [](std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
  };
  return {clamp(x0), clamp(y0), clamp(x1 - x0), clamp(y1 - y0)};
}

}  // namespace host
