// The files the headless host writes, the log and the snapshots, with the
// things a hostile environment puts where they should go: full devices,
// folders, FIFOs and links.
#include <cairo.h>
#include <fcntl.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sysexits.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>

#include "host/headless/headless_host.h"
#include "child_stream.h"
#include "handles/glib_handles.h"

namespace host::headless {
namespace {

namespace fs = std::filesystem;

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fresh folder, removed afterwards.
class Folder {
 public:
  Folder() : path_(GlibString(g_dir_make_tmp("headless-files-XXXXXX", nullptr)).get()) {}
  ~Folder() { fs::remove_all(path_); }
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  // The names in the folder.
  std::set<std::string> names() const {
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(path_)) found.insert(entry.path().filename());
    return found;
  }

 private:
  std::string path_;
};

struct Ended {
  int status = -1;  // -1: did not exit; -2: still running after a minute
  std::string err;
};

// Runs `body` in a child whose stderr is collected; the child ends through
// exit(0) when `body` returns. A child that has not ended after a minute
// is stopped: it hangs.
Ended InChild(const std::function<void()>& body) {
  Ended ended;
  int err[2];
  if (pipe(err) != 0) return ended;
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(err[1], STDERR_FILENO);
    close(err[0]);
    close(err[1]);
    body();
    std::exit(0);
  }
  close(err[1]);
  const bool hung = !ReadUntilClosed(err[0], pid, ended.err);
  close(err[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (hung) {
    ended.status = -2;
  } else if (WIFEXITED(status)) {
    ended.status = WEXITSTATUS(status);
  }
  return ended;
}

struct BadLog {
  const char* what;
  std::string path;
  bool by_beep;  // the failure shows only when a line is written
  std::string want_err;
};

// A log that cannot be opened or written ends the run with one line and
// status 74, whether it fails at the start or at its first line; a FIFO
// nobody reads fails at once instead of hanging the start.
TEST(HeadlessLog, ALogThatCannotBeKeptEndsTheRunWithStatus74) {
  Folder folder;
  ASSERT_EQ(mkfifo((folder / "unread.fifo").c_str(), 0600), 0);
  const BadLog cases[] = {
      {"a full device", "/dev/full", true, "CAROMBLE_LOG=/dev/full: No space left on device\n"},
      {"a folder", folder.path(), false, "CAROMBLE_LOG=" + folder.path() + ": Is a directory\n"},
      {"a missing folder", folder / "missing/run.log", false,
       "CAROMBLE_LOG=" + folder.path() + "/missing/run.log: No such file or directory\n"},
      {"a missing folder with an escape in its name", folder / "miss\x1b[2Jing/run.log", false,
       "CAROMBLE_LOG=" + folder.path() + "/miss\\x1b[2Jing/run.log: No such file or directory\n"},
      {"a FIFO nobody reads", folder / "unread.fifo", false,
       "CAROMBLE_LOG=" + folder.path() + "/unread.fifo: a FIFO that no process reads\n"},
  };
  for (const BadLog& c : cases) {
    const Ended ended = InChild([&] {
      HeadlessHost h({.end_after_script = false, .log_path = c.path});
      if (c.by_beep) h.beep();
    });
    EXPECT_EQ(ended.status, EX_IOERR) << c.what;
    EXPECT_EQ(ended.err, c.want_err) << c.what;
  }
}

// A FIFO with a reader is a log like any other.
TEST(HeadlessLog, AFifoWithAReaderReceivesTheLog) {
  Folder folder;
  const std::string fifo = folder / "read.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  {
    HeadlessHost h({.end_after_script = false, .log_path = fifo});
    h.beep();
  }
  char buffer[64];
  const ssize_t n = read(reader, buffer, sizeof buffer);
  close(reader);
  EXPECT_EQ(std::string(buffer, n > 0 ? n : 0), "0.000000 beep 1\n");
}

// A host whose front window has shown a 4 × 3 picture, snapshots going to
// `frames`.
struct ShownWindow {
  explicit ShownWindow(const std::string& frames)
      : host({.end_after_script = false, .frames_dir = frames}) {
    const WindowId w = host.create_window({.content = {0, 0, 4, 3}});
    host.show_window(w);
    CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 3));
    host.present(w, surface.get());
  }
  HeadlessHost host;
};

bool IsPng(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  CairoSurface png(cairo_image_surface_create_from_png(path.c_str()));
  return cairo_surface_status(png.get()) == CAIRO_STATUS_SUCCESS &&
         cairo_image_surface_get_width(png.get()) == 4;
}

// A link at the snapshot's name is replaced by the picture; the file it
// pointed to keeps its contents.
TEST(HeadlessSnapshot, ALinkAtTheNameIsReplacedNotFollowed) {
  Folder folder;
  const std::string precious = folder / "precious.txt";
  std::ofstream(precious) << "keep me\n";
  fs::create_symlink(precious, folder / "shot.png");
  ShownWindow shown(folder.path());
  EXPECT_TRUE(shown.host.snapshot("shot"));
  EXPECT_EQ(Contents(precious), "keep me\n");
  EXPECT_TRUE(IsPng(folder / "shot.png"));
  EXPECT_EQ(folder.names(), (std::set<std::string>{"precious.txt", "shot.png"}));
}

struct FailedSnapshot {
  const char* what;
  const char* name;
  std::function<void(const Folder&)> prepare;
  std::set<std::string> want_names;  // what the folder holds afterwards
};

// A snapshot that cannot be written says so and leaves no half-written or
// temporary file behind.
TEST(HeadlessSnapshot, AFailedSnapshotLeavesNothingBehind) {
  const FailedSnapshot cases[] = {
      {"a folder at the name", "shot",
       [](const Folder& f) {
         fs::create_directory(f / "shot.png");
         std::ofstream(f / "shot.png/inside") << "x";
       },
       {"shot.png"}},
      {"a missing folder in the name", "missing/shot", [](const Folder&) {}, {}},
  };
  for (const FailedSnapshot& c : cases) {
    Folder folder;
    c.prepare(folder);
    ShownWindow shown(folder.path());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(shown.host.snapshot(c.name)) << c.what;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind(std::string("headless snapshot ") + c.name + ": ", 0), 0u)
        << c.what << ": " << err;
    EXPECT_EQ(folder.names(), c.want_names) << c.what;
  }
}

}  // namespace
}  // namespace host::headless
