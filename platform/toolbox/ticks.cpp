#include "toolbox/ticks.h"

namespace {

// One tick is 1e6 / 60 = 50000 / 3 microseconds. The split keeps the
// multiplication from overflowing for any clock value.
std::uint64_t Ticks64(host::Instant t) {
  auto u = static_cast<std::uint64_t>(t < 0 ? 0 : t);
  return u / 50000 * 3 + u % 50000 * 3 / 50000;
}

// The first instant of tick `n`: its exact start, rounded up so the count
// is `n` there.
host::Instant TickBegins(std::uint64_t n) {
  return static_cast<host::Instant>(n / 3 * 50000 + (n % 3 * 50000 + 2) / 3);
}

}  // namespace

std::uint32_t TicksAt(host::Instant t) { return static_cast<std::uint32_t>(Ticks64(t)); }

host::Instant NextTickBoundary(host::Instant t) { return TickBegins(Ticks64(t) + 1); }

host::Instant TickStart(host::Instant t) { return t < 0 ? t : TickBegins(Ticks64(t)); }

std::uint32_t TickCount() { return TicksAt(host::Current().now()); }

host::Instant MicrosecondCount() { return host::Current().now(); }

void WaitForTickChange() {
  host::Host& h = host::Current();
  h.sleep_until(NextTickBoundary(h.now()));
}
