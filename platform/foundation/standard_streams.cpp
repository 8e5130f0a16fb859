#include "foundation/standard_streams.h"

#include <fcntl.h>
#include <stdio_ext.h>
#include <sysexits.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/say_internal.h"

namespace {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed. open
// returns the lowest free descriptor, so, taken in order, each open fills
// exactly the gap being looked at.
void OpenClosedStreamsOnDevNull() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int opened = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (opened != fd) {
      if (opened >= 0) close(opened);
      _exit(EX_OSERR);
    }
  }
}

// How long the end waits for the writer of Say's lines to make progress
// before it takes stdout as not read.
constexpr std::chrono::milliseconds kExitPatience{1000};

// Registered with atexit first, so it runs after every other exit handler
// and static destructor has had its chance to print.
void ReportStdoutWriteError() {
  // What is still queued is written while the reader reads; lines that
  // never left are counted, and the status the program chose stands: an
  // unread stdout is the reader's choice, not a failed write.
  const SayingOutcome said = FinishSaying(kExitPatience);
  if (said.gave_up) {
    // The last flush of the exit would block on the same unread stream.
    __fpurge(stdout);
  }
  const bool failed_earlier = std::ferror(stdout) != 0 || said.write_error != 0;
  errno = 0;
  const bool flushed = said.gave_up || std::fflush(stdout) == 0;
  if (flushed && !failed_earlier) {
    if (said.lines_dropped > 0) {
      std::fprintf(stderr, "standard output was not read: %" PRIu64 " line%s dropped\n",
                   said.lines_dropped, said.lines_dropped == 1 ? "" : "s");
    }
    return;
  }
  // The reason is known when the last flush failed; an earlier failure
  // leaves only the stream's error mark.
  const int reason = flushed ? 0 : errno;
  std::fprintf(stderr, "write error on standard output%s%s\n", reason ? ": " : "",
               reason ? std::strerror(reason) : "");
  _exit(EX_IOERR);
}

}  // namespace

void PrepareStandardStreams() {
  OpenClosedStreamsOnDevNull();
  // A buffer of our own: given none, the C library keeps a buffer stdout
  // already has in its old mode, and line buffering never starts.
  static char line_buffer[BUFSIZ];
  std::fflush(stdout);
  std::setvbuf(stdout, line_buffer, _IOLBF, sizeof line_buffer);
  std::atexit(ReportStdoutWriteError);
}
