// The headless backend's clock: microseconds that move only when told to,
// and never backwards. Waiting jumps it straight to the next deadline, so a
// ten-minute game passes in a fraction of a real second and every run sees
// the same times.
#pragma once

#include "host/host.h"

namespace host::headless {

class VirtualClock {
 public:
  explicit VirtualClock(Instant start = 0) : now_(start), start_(start) {}

  Instant now() const { return now_; }
  // Where the clock started: script times count from here.
  Instant start() const { return start_; }
  // Moves the clock forward to `t`; an earlier `t` leaves it where it is.
  void advance_to(Instant t) {
    if (t > now_) now_ = t;
  }
  // Sets the clock to `t`, backwards too (tests that start near a wrap).
  void set(Instant t) { now_ = t; }

 private:
  Instant now_;
  Instant start_;
};

}  // namespace host::headless
