// The guard of the standard streams, each case in a child process whose
// descriptors it arranges before calling PrepareStandardStreams.
#include "foundation/standard_streams.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <sysexits.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <regex>
#include <string>

#include "foundation/say.h"
#include "child_stream.h"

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

struct Printer {
  const char* what;
  std::function<void()> print;  // prints "first line" and its line end
};

const Printer kPrinters[] = {
    {"printf", [] { std::printf("first line\n"); }},
    {"Say", [] { Say("first line"); }},
};

// On a pipe, a line leaves as soon as it is printed: the reader gets it
// while the writer is still waiting for the reader's answer. The writer
// ends with _exit, so no exit handler can deliver the line late.
TEST(StandardStreams, StdoutIsLineBuffered) {
  for (const Printer& printer : kPrinters) {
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
      printer.print();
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
    EXPECT_EQ(got, "first line\n") << printer.what;
    EXPECT_EQ(write(answer[1], "x", 1), 1);
    close(answer[1]);
    close(lines[0]);
    waitpid(pid, nullptr, 0);
  }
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
  bool said;        // printed by Say rather than printf
  int want_status;
  const char* want_err;
};

const ExitCase kExits[] = {
    {"a full device", "/dev/full", 3, false, EX_IOERR, "write error on standard output\n"},
    {"a full device, said", "/dev/full", 3, true, EX_IOERR, "write error on standard output\n"},
    {"a full device, nothing printed", "/dev/full", 0, false, 0, ""},
    {"a device that takes everything", "/dev/null", 3, false, 0, ""},
    {"a device that takes everything, said", "/dev/null", 3, true, 0, ""},
};

// A write error on stdout is reported once on stderr at exit, and the
// status says the output was lost.
TEST(StandardStreams, AWriteErrorOnStdoutIsReportedOnceAtExit) {
  for (const ExitCase& c : kExits) {
    const Ended ended = WithStdoutOn(c.out, [&] {
      for (int i = 0; i < c.lines; ++i) {
        if (c.said) {
          Say("line " + std::to_string(i));
        } else {
          std::printf("line %d\n", i);
        }
      }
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

// The lines a test child says: numbered, so order and loss both show, and
// `width` bytes long with the line end.
std::string NumberedLine(int i, std::size_t width) {
  std::string line = "line " + std::to_string(i) + " ";
  line.resize(width - 1, '.');
  return line;
}

constexpr int kManyLines = 20'000;

struct Spoken {
  int status = -1;
  std::string out;  // everything the reader got
  std::string err;
};

// Runs a child, after PrepareStandardStreams, that says kManyLines lines of
// `width` bytes on a pipe, tells the parent on a second pipe that it has
// said them all, and exits. The parent reads stdout from the start, once
// the child has said everything, or only once the child is gone; its
// stderr is read after the child is gone. A child still running after a
// minute is stopped: that is a hang, not slowness.
enum class Reader { kFromTheStart, kOnceAllIsSaid, kNever };

Spoken SayManyLines(std::size_t width, Reader reader) {
  Spoken spoken;
  int out[2], err[2], done[2];
  if (pipe(out) != 0 || pipe(err) != 0 || pipe(done) != 0) return spoken;
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    for (int fd : {out[0], out[1], err[0], err[1], done[0]}) close(fd);
    PrepareStandardStreams();
    for (int i = 0; i < kManyLines; ++i) Say(NumberedLine(i, width));
    if (write(done[1], "x", 1) != 1) _exit(3);
    std::exit(0);
  }
  close(out[1]);
  close(err[1]);
  close(done[1]);
  auto read_out = [&] {
    char buffer[65536];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) spoken.out.append(buffer, n);
  };
  if (reader == Reader::kFromTheStart) read_out();
  // A child that blocks in a write never gets to the end of its lines.
  pollfd said_all{done[0], POLLIN, 0};
  if (reader == Reader::kOnceAllIsSaid) {
    if (poll(&said_all, 1, 60'000) == 1) {
      read_out();
    } else {
      kill(pid, SIGKILL);
    }
  }
  // The child's end is watched on its stderr, which closes when it exits.
  ReadUntilClosed(err[0], pid, spoken.err);
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) spoken.status = WEXITSTATUS(status);
  if (reader == Reader::kNever) read_out();
  for (int fd : {out[0], err[0], done[0]}) close(fd);
  return spoken;
}

std::string ManyLines(std::size_t width, int count = kManyLines) {
  std::string text;
  for (int i = 0; i < count; ++i) text += NumberedLine(i, width) + "\n";
  return text;
}

struct ReadCase {
  const char* what;
  Reader reader;
};

const ReadCase kReaders[] = {
    {"a reader that reads from the start", Reader::kFromTheStart},
    {"a reader that starts once everything is said", Reader::kOnceAllIsSaid},
};

// While stdout is read, every line arrives, whole and in order, and
// nothing is reported, also when the reader only starts reading once the
// program is done: the end waits while the reader takes the lines. The
// lines fit in the queue, so none has to be dropped.
TEST(StandardStreams, EveryLineSaidReachesAReaderInOrder) {
  for (const ReadCase& c : kReaders) {
    const Spoken spoken = SayManyLines(40, c.reader);
    EXPECT_EQ(spoken.status, 0) << c.what;
    EXPECT_EQ(spoken.err, "") << c.what;
    EXPECT_TRUE(spoken.out == ManyLines(40))
        << c.what << ": got " << spoken.out.size() << " bytes of " << ManyLines(40).size();
  }
}

// A stdout that nobody reads does not stop the program: it says all its
// lines and exits with its own status. The lines that reached the pipe are
// the first ones, whole and in order, and one stderr line counts the rest.
// The lines are more than the queue holds, so some are dropped as they are
// said and others are still queued when the end gives up.
TEST(StandardStreams, AStdoutNobodyReadsNeverStopsTheProgram) {
  const Spoken spoken = SayManyLines(100, Reader::kNever);
  EXPECT_EQ(spoken.status, 0);
  std::smatch count;
  const std::regex report("standard output was not read: ([0-9]+) lines dropped\n");
  ASSERT_TRUE(std::regex_match(spoken.err, count, report)) << spoken.err;
  const int dropped = std::stoi(count[1]);
  const int delivered = static_cast<int>(spoken.out.size() / 100);
  EXPECT_EQ(spoken.out, ManyLines(100, delivered));
  EXPECT_GT(delivered, 0);
  EXPECT_EQ(delivered + dropped, kManyLines);
}

// In a file, a said line is there as soon as Say returns: a child that
// ends with _exit, which runs no exit handler, leaves every line it said.
TEST(StandardStreams, SaidLinesAreInAFileAtOnce) {
  char path[] = "/tmp/caromble-said-XXXXXX";
  const int made = mkstemp(path);
  ASSERT_GE(made, 0);
  close(made);
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int fd = open(path, O_WRONLY);
    dup2(fd, STDOUT_FILENO);
    close(fd);
    PrepareStandardStreams();
    for (int i = 0; i < 3; ++i) Say(NumberedLine(i, 20));
    _exit(0);
  }
  waitpid(pid, nullptr, 0);
  const int fd = open(path, O_RDONLY);
  const std::string got = ReadAll(fd);
  close(fd);
  unlink(path);
  EXPECT_EQ(got, ManyLines(20, 3));
}

// A child forked after the parent has said something starts with an empty
// queue of its own: it says its own line, once, and not the parent's.
TEST(StandardStreams, AForkedChildSaysOnlyItsOwnLines) {
  const int saved = dup(STDOUT_FILENO);
  const int null = open("/dev/null", O_WRONLY);
  ASSERT_GE(saved, 0);
  ASSERT_GE(null, 0);
  dup2(null, STDOUT_FILENO);
  close(null);
  Say("the parent's line");
  dup2(saved, STDOUT_FILENO);
  close(saved);

  int lines[2];
  ASSERT_EQ(pipe(lines), 0);
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(lines[1], STDOUT_FILENO);
    close(lines[0]);
    close(lines[1]);
    PrepareStandardStreams();
    Say("the child's line");
    std::exit(0);
  }
  close(lines[1]);
  const std::string got = ReadAll(lines[0]);
  close(lines[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(got, "the child's line\n");
}

}  // namespace
