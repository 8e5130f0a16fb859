// The one reader of outside files: what it reads, what it refuses and why,
// in both of its modes, without ever blocking on an open or holding more
// than its limit.
#include "foundation/file_contents.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <string>
#include <thread>

#include "handles/glib_handles.h"
#include "hostile_files.h"
#include "program_run.h"

namespace {

constexpr std::size_t kLimit = std::size_t{16} << 20;

// Byte i of a test file: a chunk written at the wrong place or twice shows.
std::string Pattern(std::size_t size) {
  std::string text(size, '\0');
  for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>(i * 7 + i / 251);
  return text;
}

std::string Write(ScratchDir& dir, const std::string& name, const std::string& text) {
  const std::string path = dir.path() + "/" + name;
  EXPECT_TRUE(g_file_set_contents(path.c_str(), text.data(), static_cast<gssize>(text.size()),
                                  nullptr));
  return path;
}

// Runs `read` on another thread; a read still blocked after a minute is
// unblocked by opening `fifo` for writing (so the test can end) and
// reported. The minute is no measure of speed: a read that does not block
// returns at once, one that blocks never does.
FileContents ReadWithoutHanging(const std::string& fifo,
                                const std::function<FileContents()>& read) {
  auto reading = std::async(std::launch::async, read);
  if (reading.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
    const int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) close(fd);
    ADD_FAILURE() << "the read blocked on " << fifo;
  }
  return reading.get();
}

TEST(FileContents, ARegularFileIsReadWholeUpToTheLimit) {
  ScratchDir dir;
  // Sizes around the first 64 KiB buffer, its doublings and 1 KiB steps.
  for (std::size_t size : {0, 1, 1023, 1024, 1025, 1500, 2048, 65535, 65536, 65537, 200000}) {
    const std::string text = Pattern(size);
    const std::string path = Write(dir, "f" + std::to_string(size), text);
    FileContents got = ReadFileContents(path, kLimit);
    ASSERT_TRUE(got.ok) << size << ": " << got.problem;
    EXPECT_EQ(got.bytes, text) << size;
    std::vector<std::uint8_t> into;
    ASSERT_TRUE(ReadFileInto(path, kLimit, FileAccept::kRegularFile, into).ok) << size;
    EXPECT_EQ(std::string(into.begin(), into.end()), text) << size;
  }
  // A file of exactly the limit is still read; one byte more is not.
  const std::string at_limit = Write(dir, "at-limit", "12345");
  EXPECT_TRUE(ReadFileContents(at_limit, 5).ok);
  FileContents over = ReadFileContents(at_limit, 4);
  EXPECT_FALSE(over.ok);
  EXPECT_EQ(over.problem, "larger than 4 bytes");
  EXPECT_TRUE(over.bytes.empty());
}

TEST(FileContents, NamesAreTakenAsTheSystemTakesThem) {
  ScratchDir dir;
  const std::string target = Write(dir, "target", Pattern(2048));
  const std::string link = dir.path() + "/link";
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  EXPECT_EQ(ReadFileContents(link, kLimit).bytes.size(), 2048u);

  // Relative names follow the current directory.
  const std::string before = GlibString(g_get_current_dir()).get();
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
  FileContents here = ReadFileContents("target", kLimit);
  ASSERT_EQ(chdir(before.c_str()), 0);
  EXPECT_EQ(here.bytes.size(), 2048u);

  // A NUL inside would open the file named by the part before it.
  for (const std::string& name : {std::string(), target + std::string("\0.pdf", 5)}) {
    FileContents got = ReadFileContents(name, kLimit);
    EXPECT_FALSE(got.ok);
    EXPECT_EQ(got.problem, "not a file name");
  }
}

// Each of these would hang the open, read without end or take the memory.
TEST(FileContents, WhatIsNoRegularFileOrTooLargeIsRefusedAtOnce) {
  ScratchDir dir;
  const auto files = MakeHostileFiles(dir.path(), "input", kLimit);
  ASSERT_EQ(files.size(), 4u);
  for (const HostileFile& f : files) {
    FileContents got = ReadWithoutHanging(dir.path() + "/fifo-input",
                                          [&] { return ReadFileContents(f.path, kLimit); });
    EXPECT_FALSE(got.ok) << f.path;
    EXPECT_EQ(got.problem, f.problem) << f.path;
    EXPECT_TRUE(got.bytes.empty()) << f.path;
  }
  for (const char* device : {"/dev/null", "/dev/urandom"}) {
    EXPECT_EQ(ReadFileContents(device, kLimit).problem, "not a regular file") << device;
  }
}

struct SystemCase {
  const char* name;
  std::string path;
  int error;
  const char* problem;
};

TEST(FileContents, WhatTheSystemRefusesGivesItsError) {
  ScratchDir dir;
  const std::string loop = dir.path() + "/loop";
  ASSERT_EQ(symlink(loop.c_str(), loop.c_str()), 0);
  const std::string dangling = dir.path() + "/dangling";
  ASSERT_EQ(symlink((dir.path() + "/nothing").c_str(), dangling.c_str()), 0);
  const std::string unreadable = Write(dir, "unreadable", "secret");
  ASSERT_EQ(chmod(unreadable.c_str(), 0), 0);
  std::vector<SystemCase> cases = {
      {"missing", dir.path() + "/missing", ENOENT, "No such file or directory"},
      {"dangling link", dangling, ENOENT, "No such file or directory"},
      {"link loop", loop, ELOOP, "Too many levels of symbolic links"},
      // A regular file whose first page cannot be read: half a file must
      // not pass for the whole.
      {"unreadable memory", "/proc/self/mem", EIO, "Input/output error"},
  };
  // Root reads everything whatever the mode; only check where the mode holds.
  if (geteuid() != 0) cases.push_back({"unreadable", unreadable, EACCES, "Permission denied"});
  for (const SystemCase& c : cases) {
    FileContents got = ReadFileContents(c.path, kLimit);
    EXPECT_FALSE(got.ok) << c.name;
    EXPECT_EQ(got.error, c.error) << c.name;
    EXPECT_EQ(got.problem, c.problem) << c.name;
    EXPECT_TRUE(got.bytes.empty()) << c.name;
  }
}

// Files under /proc report size 0; they are still read to their end.
TEST(FileContents, FilesThatReportNoSizeAreReadToTheirEnd) {
  const char* path = "/proc/self/mountinfo";
  std::ifstream in(path, std::ios::binary);
  const std::string want((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  FileContents got = ReadFileContents(path, kLimit);
  ASSERT_TRUE(got.ok) << got.problem;
  EXPECT_EQ(got.bytes, want);
}

TEST(FileContents, TheLineNamesTheFileSafelyAndTheProblem) {
  ScratchDir dir;
  const std::string name = dir.path() + "/\x1b]0;title\x07\xff";
  FileContents got = ReadFileContents(name, kLimit);
  EXPECT_EQ(got.message(name), dir.path() + "/\\x1b]0;title\\x07\\xff: No such file or directory");
}

// A stream is read with blocking reads to its end, and its writer may come
// after the open; what never ends stops at the limit, holding no more.
TEST(FileContents, AStreamIsReadWhenTheCallerAcceptsOne) {
  ScratchDir dir;
  const std::string fifo = dir.path() + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

  // Longer than a pipe holds, and short enough for the writer to be done
  // and gone before the reader reads.
  FileContents got;
  for (std::size_t size : {300000, 20}) {
    const std::string script = Pattern(size);
    std::thread writer([&] {
      std::ofstream(fifo, std::ios::binary) << script;  // opens once the reader is there
    });
    got = ReadWithoutHanging(
        fifo, [&] { return ReadFileContents(fifo, kLimit, FileAccept::kRegularFileOrStream); });
    writer.join();
    ASSERT_TRUE(got.ok) << size << ": " << got.problem;
    EXPECT_EQ(got.bytes, script) << size;
  }

  // A writer that never stops; its write after the reader has gone fails
  // with EPIPE instead of a signal.
  const auto pipe_signal = std::signal(SIGPIPE, SIG_IGN);
  std::atomic<bool> stop = false;
  std::thread endless([&] {
    const int fd = open(fifo.c_str(), O_WRONLY);
    const std::string block(65536, 'x');
    while (!stop && write(fd, block.data(), block.size()) > 0) {
    }
    close(fd);
  });
  got = ReadFileContents(fifo, 1 << 20, FileAccept::kRegularFileOrStream);
  stop = true;
  endless.join();  // its next write fails: the reader has gone
  std::signal(SIGPIPE, pipe_signal);
  EXPECT_FALSE(got.ok);
  EXPECT_EQ(got.problem, "larger than 1 MiB");
  EXPECT_TRUE(got.bytes.empty());

  got = ReadFileContents("/dev/zero", 1 << 20, FileAccept::kRegularFileOrStream);
  EXPECT_EQ(got.problem, "larger than 1 MiB");
  got = ReadFileContents("/dev/null", 1 << 20, FileAccept::kRegularFileOrStream);
  EXPECT_TRUE(got.ok) << got.problem;
  EXPECT_TRUE(got.bytes.empty());

  // A regular file is judged by its size before anything is read.
  const auto files = MakeHostileFiles(dir.path(), "stream", kLimit);
  for (const HostileFile& f : files) {
    if (f.path.find("/big-") == std::string::npos && f.path.find("/folder-") == std::string::npos) {
      continue;  // the FIFO and the device are streams here
    }
    got = ReadFileContents(f.path, kLimit, FileAccept::kRegularFileOrStream);
    EXPECT_FALSE(got.ok) << f.path;
    EXPECT_EQ(got.problem, f.path.find("/big-") != std::string::npos
                               ? f.problem
                               : std::string("not a regular file or a stream"))
        << f.path;
  }
}

}  // namespace
