/*
 * Keeps the process's one host in a single slot, filled by install() or, on the first current()
 * that finds it empty, from the environment. Choosing either yields a host or ends the process
 * with status 1, so callers of current() handle no failure. Bounds() is separate, stateless box
 * arithmetic.
 */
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
  // An empty CAROMBLE_HOST counts as unset. Asking for gtk by name skips the display check and
  // leaves the verdict to GTK itself.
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

// References from an earlier current() dangle after this; a null `h` makes the next current()
// choose again.
void install(std::unique_ptr<Host> h) { installed() = std::move(h); }

std::unique_ptr<Host> make_headless_host() { return headless::HeadlessHost::fromEnvironment(); }

}  // namespace host

namespace host {

PixelRect Bounds(const PixelRegion& region) {
  std::int64_t x0 = INT64_MAX, y0 = INT64_MAX, x1 = INT64_MIN, y1 = INT64_MIN;
  for (const PixelRect& r : region) {
    if (r.width <= 0 || r.height <= 0) continue;
    x0 = std::min<std::int64_t>(x0, r.x);
    y0 = std::min<std::int64_t>(y0, r.y);
    // Summed in 64 bits: x 10 with width INT32_MAX ends at 2147483657, past int.
    x1 = std::max(x1, std::int64_t{r.x} + r.width);
    y1 = std::max(y1, std::int64_t{r.y} + r.height);
  }
  // With no non-empty box the starting extremes remain, and subtracting them below would overflow.
  if (x1 <= x0 || y1 <= y0) return {};
  const auto clamp = [](std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
  };
  return {clamp(x0), clamp(y0), clamp(x1 - x0), clamp(y1 - y0)};
}

}  // namespace host
