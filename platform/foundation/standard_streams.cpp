#include "foundation/standard_streams.h"

#include <fcntl.h>
#include <sysexits.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

// Registered with atexit first, so it runs after every other exit handler
// and static destructor has had its chance to print.
void ReportStdoutWriteError() {
  const bool failed_earlier = std::ferror(stdout) != 0;
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0;
  if (flushed && !failed_earlier) return;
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
