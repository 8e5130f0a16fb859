#include "toolbox/ticks.h"

namespace {

// One tick is 1e6 / 60 = 50000 / 3 microseconds. The split keeps the
// multiplication from overflowing for any clock value.
std::uint64_t Ticks64(host::Instant t) {
  auto u = static_cast<std::uint64_t>(t < 0 ? 0 : t);
  return u / 50000 * 3 + u % 50000 * 3 / 50000;
}

}  // namespace

std::uint32_t TicksAt(host::Instant t) { return static_cast<std::uint32_t>(Ticks64(t)); }

host::Instant NextTickBoundary(host::Instant t) {
  std::uint64_t next = Ticks64(t) + 1;
  // The instant of tick `next`, rounded up so the count has changed there.
  return static_cast<host::Instant>(next / 3 * 50000 + (next % 3 * 50000 + 2) / 3);
}

std::uint32_t TickCount() { return TicksAt(host::Current().now()); }

host::Instant MicrosecondCount() { return host::Current().now(); }

void WaitForTickChange() {
  host::Host& h = host::Current();
  h.sleep_until(NextTickBoundary(h.now()));
}
