// The end of the line writer, for the exit handler of the standard streams
// and the tests.
#pragma once

#include <chrono>
#include <cstdint>

struct SayingOutcome {
  // Lines that never reached stdout: refused because the queue was full, or
  // still queued when the writer was given up on. Lines lost to a write
  // error are not counted here.
  std::uint64_t lines_dropped = 0;
  // The first write error on stdout (an errno value), or 0.
  int write_error = 0;
  // True when lines were still queued because the writer made no progress.
  bool gave_up = false;
};

// Waits until every line said so far has been written, for as long as the
// writer keeps making progress: it gives up once `patience` passes with no
// byte written. Lines said afterwards are no longer waited for.
SayingOutcome FinishSaying(std::chrono::milliseconds patience);
