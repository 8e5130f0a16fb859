// The toolbox's tick counter: sixtieths of a second on the host's clock, as
// an unsigned 32-bit count that wraps after about 828 days. Differences of
// two readings are taken modulo 2^32 and stay right across the wrap.
#pragma once

#include <cstdint>

#include "host/host.h"

// Ticks since the host clock's origin, modulo 2^32.
std::uint32_t TickCount();
// The same clock to the microsecond, unwrapped: for the layers above that
// need the full reading (the shell's seconds clock, a random seed).
host::Instant MicrosecondCount();

// The same count for a host instant (microseconds).
std::uint32_t TicksAt(host::Instant t);
// The first instant at which the tick count differs from its value at `t`.
host::Instant NextTickBoundary(host::Instant t);
// The first instant whose tick count is that of `t`: where its tick began.
// A pacing wait begun anywhere from there up to `t` ends where one begun
// at `t` does.
host::Instant TickStart(host::Instant t);
// The longest tick in microseconds: on the microsecond clock each lasts
// 16 666 or 16 667.
constexpr host::Instant kLongestTick = 16'667;

// Sleeps in the host until the next tick boundary, so a caller that paces
// itself by TickCount never spins. Input that arrives meanwhile stays queued.
void WaitForTickChange();
