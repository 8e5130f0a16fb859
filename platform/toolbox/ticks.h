/// @file
/// The toolbox's tick counter: sixtieths of a second on the host's clock, as
/// an unsigned 32-bit count that wraps after about 828 days. Differences of
/// two readings are taken modulo 2^32 and stay right across the wrap.
#pragma once

#include <cstdint>

#include "api/api.h"
#include "host/host.h"

/// Ticks since the host clock's origin, modulo 2^32. On the headless host
/// the clock is the virtual one. The first call that reaches the host makes
/// it (host::Current), which stops the program with exit status 1 when there
/// is no usable host.
CAROMBLE_API std::uint32_t TickCount();
/// The same clock to the microsecond, unwrapped: for the layers above that
/// need the full reading (the shell's seconds clock, a random seed).
CAROMBLE_API host::Instant MicrosecondCount();

/// The tick count for a host instant (microseconds); 0 for a negative one.
CAROMBLE_API std::uint32_t TicksAt(host::Instant t);
/// The first instant at which the tick count differs from its value at `t`.
CAROMBLE_API host::Instant NextTickBoundary(host::Instant t);
/// The first instant whose tick count is that of `t`: where its tick began.
/// A pacing wait begun anywhere from there up to `t` ends where one begun
/// at `t` does.
CAROMBLE_API host::Instant TickStart(host::Instant t);
/// The longest tick in microseconds: on the microsecond clock each lasts
/// 16 666 or 16 667.
constexpr host::Instant kLongestTick = 16'667;

/// Sleeps in the host until the next tick boundary, so a caller that paces
/// itself by TickCount never spins. Input that arrives meanwhile stays queued.
CAROMBLE_API void WaitForTickChange();
