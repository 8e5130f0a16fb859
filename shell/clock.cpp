#include "shell/clock.h"

#include <cstdint>

#include "toolbox/ticks.h"

namespace {

// A reading in whole seconds and microseconds, both 64-bit: a wall clock
// kept in signed 32-bit seconds overflows in 2038 and may be set back,
// either of which would make the timer's readings jump.
struct Reading {
  std::int64_t seconds;
  std::int64_t microseconds;
};

Reading TimeStart{0, 0};
bool HasStart = false;

Reading ReadClock() {
  std::int64_t now = MicrosecondCount();
  return {now / 1'000'000, now % 1'000'000};
}

}  // namespace

double TrelSeconds() {
  Reading now = ReadClock();
  if (!HasStart) {
    HasStart = true;
    TimeStart = now;
  }
  // Both differences are combined in integer microseconds first, so the
  // one rounding is the final division.
  std::int64_t elapsed = (now.seconds - TimeStart.seconds) * 1'000'000 +
                         (now.microseconds - TimeStart.microseconds);
  return static_cast<double>(elapsed) / 1'000'000.0;
}

void TrelResetTime() {
  TimeStart = ReadClock();
  HasStart = true;
}

void ForgetClockOrigin() {
  TimeStart = {0, 0};
  HasStart = false;
}
