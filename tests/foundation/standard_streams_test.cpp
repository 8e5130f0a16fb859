// The guard of the standard streams, each case in a child process whose
// descriptors it arranges before calling PrepareStandardStreams.
#include "foundation/standard_streams.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <sysexits.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Everything readable from `fd` until its writers are gone.
std::string ReadAll(int fd) {
  std::string text;
  char buffer[256];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  return text;
}

// Runs `child` in a forked process and returns its exit status (-1 when it
// did not exit). The child ends through exit(), so the exit handlers run.
template <class F>
int InChild(F child) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    child();
    std::exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct ClosedCase {
  const char* what;
  bool in, out, err;  // which streams start closed
};

const ClosedCase kClosed[] = {
    {"stdout", false, true, false},
    {"stderr", false, false, true},
    {"stdin", true, false, false},
    {"all three", true, true, true},
};

// A closed stream is opened on /dev/null, so the file opened next never
// receives the program's messages.
TEST(StandardStreams, ClosedStreamsAreOpenedOnDevNull) {
  for (const ClosedCase& c : kClosed) {
    char path[] = "/tmp/caromble-streams-XXXXXX";
    const int made = mkstemp(path);
    ASSERT_GE(made, 0);
    close(made);
    const int status = InChild([&] {
      if (c.in) close(STDIN_FILENO);
      if (c.out) close(STDOUT_FILENO);
      if (c.err) close(STDERR_FILENO);
      PrepareStandardStreams();
      FILE* log = std::fopen(path, "w");
      if (!log || fileno(log) <= STDERR_FILENO) _exit(3);
      std::printf("a message\n");
      std::fprintf(stderr, "a diagnostic\n");
      std::fclose(log);
    });
    EXPECT_EQ(status, 0) << c.what;
    FILE* log = std::fopen(path, "r");
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(std::fgetc(log), EOF) << c.what << ": the log received a stream's text";
    std::fclose(log);
    unlink(path);
  }
}

// On a pipe, a line leaves as soon as it is printed: the reader gets it
// while the writer is still waiting for the reader's answer.
TEST(StandardStreams, StdoutIsLineBuffered) {
  int lines[2], answer[2];
  ASSERT_EQ(pipe(lines), 0);
  ASSERT_EQ(pipe(answer), 0);
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(lines[1], STDOUT_FILENO);
    close(lines[0]);
    close(lines[1]);
    close(answer[1]);
    PrepareStandardStreams();
    std::printf("first line\n");
    char byte;
    // Waits for the reader, which has seen the line or given up.
    _exit(read(answer[0], &byte, 1) == 1 ? 0 : 1);
  }
  close(lines[1]);
  close(answer[0]);
  pollfd ready{lines[0], POLLIN, 0};
  // Generous: a flushed line is there at once; an unflushed one never comes.
  const int polled = poll(&ready, 1, 20'000);
  std::string got;
  if (polled == 1) {
    char buffer[64];
    const ssize_t n = read(lines[0], buffer, sizeof buffer);
    if (n > 0) got.assign(buffer, n);
  }
  EXPECT_EQ(got, "first line\n");
  EXPECT_EQ(write(answer[1], "x", 1), 1);
  close(answer[1]);
  close(lines[0]);
  waitpid(pid, nullptr, 0);
}

struct Ended {
  int status;
  std::string err;
};

// Runs `print` in a child whose stdout is the file `out` and whose stderr
// is collected, after PrepareStandardStreams.
template <class F>
Ended WithStdoutOn(const char* out, F print) {
  int err[2];
  if (pipe(err) != 0) return {-1, "no pipe"};
  const int status = InChild([&] {
    const int fd = open(out, O_WRONLY);
    dup2(fd, STDOUT_FILENO);
    close(fd);
    dup2(err[1], STDERR_FILENO);
    close(err[0]);
    close(err[1]);
    PrepareStandardStreams();
    print();
  });
  close(err[1]);
  Ended ended{status, ReadAll(err[0])};
  close(err[0]);
  return ended;
}

struct ExitCase {
  const char* what;
  const char* out;  // where stdout goes
  int lines;        // how many lines are printed
  int want_status;
  const char* want_err;
};

const ExitCase kExits[] = {
    {"a full device", "/dev/full", 3, EX_IOERR, "write error on standard output\n"},
    {"a full device, nothing printed", "/dev/full", 0, 0, ""},
    {"a device that takes everything", "/dev/null", 3, 0, ""},
};

// A write error on stdout is reported once on stderr at exit, and the
// status says the output was lost.
TEST(StandardStreams, AWriteErrorOnStdoutIsReportedOnceAtExit) {
  for (const ExitCase& c : kExits) {
    const Ended ended = WithStdoutOn(c.out, [&] {
      for (int i = 0; i < c.lines; ++i) std::printf("line %d\n", i);
    });
    EXPECT_EQ(ended.status, c.want_status) << c.what;
    EXPECT_EQ(ended.err, c.want_err) << c.what;
  }
}

// A line still in the buffer at exit fails in the last flush, which knows
// the reason.
TEST(StandardStreams, AFailedLastFlushNamesTheReason) {
  const Ended ended = WithStdoutOn("/dev/full", [] { std::printf("no line end"); });
  EXPECT_EQ(ended.status, EX_IOERR);
  EXPECT_EQ(ended.err, "write error on standard output: No space left on device\n");
}

}  // namespace
