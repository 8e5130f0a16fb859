// Reading what a child process writes until it ends, for tests that start
// programs which might hang: a child that stops writing for too long
// without closing the stream is killed, so the test fails instead of
// waiting for ever.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <string>

// Appends what `fd` gives to `into` until every writer has closed it. When
// nothing comes for `patience_ms`, kills `pid` and answers false.
inline bool ReadUntilClosed(int fd, pid_t pid, std::string& into, int patience_ms = 60'000) {
  pollfd ready{fd, POLLIN, 0};
  for (;;) {
    if (poll(&ready, 1, patience_ms) != 1) {
      kill(pid, SIGKILL);
      return false;
    }
    char buffer[4096];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return true;
    into.append(buffer, static_cast<std::size_t>(n));
  }
}
