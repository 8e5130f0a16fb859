#include "foundation/say.h"

#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <stdio_ext.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>
#include <string>

#include "foundation/say_internal.h"

namespace {

// The queue holds at most this many bytes and lines not yet written; a
// line said beyond either bound is dropped. A line longer than the byte
// bound is still taken when nothing else waits, so a reader that reads
// gets every line, whatever its length.
constexpr std::uint64_t kMaxQueuedBytes = 1 << 20;
constexpr std::size_t kMaxQueuedLines = 65536;

// How long Say waits for its line to be written. A reader that keeps up
// takes a line in microseconds; one that has not taken it by then is
// treated as not reading, and Say stops waiting until the queue is empty
// again.
constexpr auto kPatience = std::chrono::milliseconds(100);

// The writer writes whole lines in pieces of at most PIPE_BUF bytes (a
// longer line alone): a pipe takes such a write in one go, so text written
// to the same pipe by others (stderr, after 2>&1) never lands inside a
// line, and a slow reader shows the writer's progress piece by piece.
constexpr std::size_t kPieceBytes = PIPE_BUF;

struct Channel {
  std::mutex mutex;
  std::condition_variable lines_waiting;  // the writer waits here
  std::condition_variable progress;       // Say and the end wait here
  // The bytes from `head` on are said and not written yet.
  std::string pending;
  std::size_t head = 0;
  // Where each line not wholly written ends, counted like `said`.
  std::deque<std::uint64_t> line_ends;
  // The piece being written, the writer's alone. It lives here rather than
  // on the writer's stack so that a forked child, which has no writer, can
  // still free it.
  std::string piece;
  std::uint64_t said = 0;     // bytes queued since the start
  std::uint64_t written = 0;  // bytes written (or discarded after an error)
  std::uint64_t dropped = 0;  // lines refused by a full queue
  int error = 0;              // the first write error
  bool writer_started = false;
  bool writer_missing = false;  // no thread could be made: Say writes itself
  bool stalled = false;         // the reader is not keeping up
  bool finished = false;        // the program is ending: nobody waits any more
};

Channel& TheChannel();

// Everything said before a fork is the parent's to write. The child starts
// with an empty queue, fresh locks and no writer, which its first Say makes.
void LockBeforeFork() { TheChannel().mutex.lock(); }
void UnlockInParent() { TheChannel().mutex.unlock(); }
void ResetInChild() {
  Channel& c = TheChannel();
  std::string().swap(c.pending);
  std::string().swap(c.piece);
  std::deque<std::uint64_t>().swap(c.line_ends);
  c.head = 0;
  c.said = c.written = c.dropped = 0;
  c.error = 0;
  c.writer_started = c.writer_missing = c.stalled = c.finished = false;
  // The locks may record the parent's threads, which the child does not
  // have; they hold no memory, so new ones are made in their place.
  new (&c.mutex) std::mutex;
  new (&c.lines_waiting) std::condition_variable;
  new (&c.progress) std::condition_variable;
}

// Never destroyed: Say may be called from exit handlers and static
// destructors in any order, and the writer thread outlives them all.
Channel& TheChannel() {
  static Channel* const channel = [] {
    auto* made = new Channel;
    pthread_atfork(LockBeforeFork, UnlockInParent, ResetInChild);
    return made;
  }();
  return *channel;
}

// One write of `bytes`, repeated when a signal interrupts it before
// anything is written: the count written, or -1 with errno set.
ssize_t WriteSome(const std::string& bytes) {
  for (;;) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = EIO;  // no progress on a non-empty write is a failure
    return n > 0 ? n : -1;
  }
}

// The length of the next piece to write from `head`: the whole lines that
// fit in kPieceBytes, or the first line when it alone is longer.
std::size_t NextPieceLength(const Channel& c) {
  const char* start = c.pending.data() + c.head;
  const std::size_t left = c.pending.size() - c.head;
  const std::size_t window = std::min(left, kPieceBytes);
  if (const void* end = memrchr(start, '\n', window)) {
    return static_cast<const char*>(end) - start + 1;
  }
  if (const void* end = std::memchr(start + window, '\n', left - window)) {
    return static_cast<const char*>(end) - start + 1;
  }
  return left;
}

// Called with the lock held once `n` more bytes have left.
void Advance(Channel& c, std::size_t n) {
  c.written += n;
  c.head += n;
  while (!c.line_ends.empty() && c.line_ends.front() <= c.written) c.line_ends.pop_front();
  if (c.head == c.pending.size()) {
    c.pending.clear();
    c.head = 0;
    c.stalled = false;
  } else if (c.head >= kPieceBytes * 16 && c.head * 2 >= c.pending.size()) {
    c.pending.erase(0, c.head);
    c.head = 0;
  }
}

// Called with the lock held after a write error: what is queued is lost,
// and Say takes nothing more.
void Discard(Channel& c, int error) {
  c.error = error;
  c.written = c.said;
  c.pending.clear();
  c.head = 0;
  c.line_ends.clear();
  c.stalled = false;
}

// The writer thread: the only place where a write to stdout may block.
void* WriteLines(void* channel) {
  Channel& c = *static_cast<Channel*>(channel);
  std::unique_lock lock(c.mutex);
  for (;;) {
    c.lines_waiting.wait(lock, [&] { return c.head < c.pending.size(); });
    c.piece.assign(c.pending, c.head, NextPieceLength(c));
    lock.unlock();
    const ssize_t n = WriteSome(c.piece);
    const int failure = errno;
    lock.lock();
    if (n < 0) {
      Discard(c, failure);
    } else {
      Advance(c, static_cast<std::size_t>(n));
    }
    c.progress.notify_all();
  }
}

// Called with the lock held. The writer leaves every signal it can to the
// program's other threads, so SIGTERM and SIGINT reach the run loop as
// before; SIGPIPE stays as the program had it, so a reader that left ends
// the program the way it always did.
void StartWriter(Channel& c) {
  sigset_t blocked;
  sigfillset(&blocked);
  for (int s : {SIGPIPE, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS}) {
    sigdelset(&blocked, s);
  }
  sigset_t previous;
  pthread_sigmask(SIG_BLOCK, &blocked, &previous);
  // Made with pthread_create, which takes the channel as it is: a thread
  // object would leave state on the heap that only the writer's stack
  // knows of, lost in a forked child.
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
  pthread_t writer;
  if (pthread_create(&writer, &attributes, WriteLines, &c) == 0) {
    c.writer_started = true;
  } else {
    c.writer_missing = true;
  }
  pthread_attr_destroy(&attributes);
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

// Without a writer thread (the process may make no more threads) the line
// is written here, blocking, as a plain write would.
void WriteHere(Channel& c, std::string_view line) {
  std::string bytes(line);
  bytes.push_back('\n');
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      c.error = n < 0 ? errno : EIO;
      return;
    }
    done += static_cast<std::size_t>(n);
  }
}

// True when stdout is a regular file, which takes every write without
// waiting for a reader. Asked at each line, since a program (or a test)
// may point descriptor 1 elsewhere at any time.
bool StdoutIsAFile() {
  struct stat st {};
  return fstat(STDOUT_FILENO, &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

void Say(std::string_view line) {
  // Text another part printed into stdout's buffer without a line end
  // goes first, as it did when Say wrote through the same buffer.
  if (__fpending(stdout) > 0) std::fflush(stdout);
  Channel& c = TheChannel();
  std::unique_lock lock(c.mutex);
  if (c.error) return;
  // A file takes every write without waiting for a reader: with nothing
  // queued before it, the line is written here, at once and in order.
  const bool direct = c.said == c.written && StdoutIsAFile();
  if (!direct && !c.writer_started && !c.writer_missing) StartWriter(c);
  if (direct || c.writer_missing) {
    WriteHere(c, line);
    return;
  }
  const std::uint64_t unwritten = c.said - c.written;
  const std::uint64_t size = line.size() + 1;
  if (unwritten > 0 &&
      (unwritten + size > kMaxQueuedBytes || c.line_ends.size() >= kMaxQueuedLines)) {
    ++c.dropped;
    return;
  }
  c.pending.append(line);
  c.pending.push_back('\n');
  c.said += size;
  c.line_ends.push_back(c.said);
  c.lines_waiting.notify_one();
  if (c.stalled || c.finished) return;
  const std::uint64_t mine = c.said;
  if (!c.progress.wait_for(lock, kPatience, [&] { return c.written >= mine; })) c.stalled = true;
}

SayingOutcome FinishSaying(std::chrono::milliseconds patience) {
  Channel& c = TheChannel();
  std::unique_lock lock(c.mutex);
  for (std::uint64_t seen = c.written; c.written < c.said; seen = c.written) {
    if (!c.progress.wait_for(lock, patience, [&] { return c.written != seen; })) break;
  }
  c.finished = true;
  SayingOutcome outcome;
  outcome.write_error = c.error;
  outcome.gave_up = c.written < c.said;
  outcome.lines_dropped = c.dropped + c.line_ends.size();
  return outcome;
}
