// The picture probe on every fixture and on what is no file at all: the
// line it prints, its exit status, and the picture it writes.
#include <gtest/gtest.h>

#include <cairo.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "fixture_table.h"
#include "handles/cairo_handles.h"

// Runs the picture-probe program as a child process and checks its exit status, its standard
// output and the PNG it writes. The tests go through Probe, which spawns the program with this
// process's environment, collects its output from a file in the scratch folder and returns both in
// a ProbeRun. Status 0 means the picture loaded, 1 that there was none and 2 that the arguments
// were refused. ProbeTest makes a fresh scratch folder for each test and removes it afterwards.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using picttest::FixturePath;

struct ProbeRun {
  int status = -1;  // exit status, or -1 when it crashed or hung
  std::string out;
};

// Runs the probe with `args`, for at most 30 seconds.
ProbeRun Probe(const std::vector<std::string>& args, const std::string& scratch) {
  std::string probe = CAROMBLE_BINARY_DIR "/bin/picture-probe";
  std::string out_file = scratch + "/stdout";
  // These pointers lead into probe and copies, so both must stay alive and unchanged until the
  // spawn.
  std::vector<char*> argv{probe.data()};
  std::vector<std::string> copies = args;
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Descriptor 1 becomes a file, not a pipe, so the child cannot block on a full pipe while the
  // parent only polls. O_TRUNC drops the output of an earlier run in the same folder.
  posix_spawn_file_actions_addopen(&actions, 1, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  pid_t pid;
  ProbeRun run;
  if (posix_spawn(&pid, probe.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return run;
  }
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      // The killed child must still be reaped, or it stays a zombie. The run keeps status -1 and
      // no output.
      waitpid(pid, &status, 0);
      return run;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // A child ended by a signal keeps -1, which matches none of the statuses the tests expect.
  if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
  std::ifstream in(out_file);
  run.out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return run;
}

class ProbeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this has to be a writable array.
    char tmpl[] = "/tmp/pict-probe-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string dir_;
};

// %g drops trailing zeros, so 24.0 gives "24" and 0.5 gives "0.5", the form expected on the
// probe's line.
std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

TEST_F(ProbeTest, ReportsAndDrawsEveryFixture) {
  for (const picttest::FixtureCase& c : picttest::FixtureTable()) {
    std::string png = dir_ + "/out.png";
    // Without this, the picture of the previous fixture would still be there when a failing one is
    // checked for having written none.
    fs::remove(png);
    ProbeRun run = Probe({FixturePath(c.file), png}, dir_);
    if (!c.loads) {
      EXPECT_EQ(run.status, 1) << c.file;
      EXPECT_EQ(run.out, "none\n") << c.file;
      EXPECT_FALSE(fs::exists(png)) << c.file;
      continue;
    }
    EXPECT_EQ(run.status, 0) << c.file;
    EXPECT_EQ(run.out, "ok " + Number(c.width) + " " + Number(c.height) + "\n") << c.file;
    const CairoSurface drawn(cairo_image_surface_create_from_png(png.c_str()));
    ASSERT_EQ(cairo_surface_status(drawn.get()), CAIRO_STATUS_SUCCESS) << c.file;
    // A fractional size rounds up and is at least one pixel: 10.2 gives 11 and 0 gives 1.
    EXPECT_EQ(cairo_image_surface_get_width(drawn.get()), std::max(1.0, std::ceil(c.width)))
        << c.file;
    EXPECT_EQ(cairo_image_surface_get_height(drawn.get()), std::max(1.0, std::ceil(c.height)))
        << c.file;
  }
}

// The first page of the two-page document drawn 400 × 50: red on the left,
// blue on the right, all of it covered.
TEST_F(ProbeTest, DrawsIntoTheGivenSize) {
  std::string png = dir_ + "/wide.png";
  ProbeRun run = Probe({FixturePath("images/two_pages.pdf"), png, "400", "50"}, dir_);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "ok 200 100\n");
  const CairoSurface drawn(cairo_image_surface_create_from_png(png.c_str()));
  ASSERT_EQ(cairo_image_surface_get_width(drawn.get()), 400);
  ASSERT_EQ(cairo_image_surface_get_height(drawn.get()), 50);
  const auto* data = cairo_image_surface_get_data(drawn.get());
  const int stride = cairo_image_surface_get_stride(drawn.get());
  auto pixel = [&](int x, int y) {
    // The stride counts bytes and may include padding, so the row is found before the cast and x
    // then counts whole pixels.
    return reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
  };
  // The points lie near both ends of the middle row. A 200 × 100 page kept in proportion would be
  // only 100 wide at height 50 and could not cover both.
  EXPECT_EQ(pixel(10, 25), 0xffff0000u);
  EXPECT_EQ(pixel(390, 25), 0xff0000ffu);
}

TEST_F(ProbeTest, NoFilesAndUsageErrors) {
  // Nothing opens these for writing, so a probe that waited on one would be killed at the deadline
  // and give -1, not 1.
  ASSERT_EQ(mkfifo((dir_ + "/fifo.png").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo((dir_ + "/fifo.pdf").c_str(), 0600), 0);
  fs::create_directory(dir_ + "/folder.jpg");
  for (const char* name : {"fifo.png", "fifo.pdf", "folder.jpg", "missing.png"}) {
    ProbeRun run = Probe({dir_ + "/" + name}, dir_);
    EXPECT_EQ(run.status, 1) << name;
    EXPECT_EQ(run.out, "none\n") << name;
  }
  // No file, a width without a height, then sizes that are zero, too large, not a number and
  // negative.
  const std::vector<std::string> usages[] = {
      {},
      {"a.png", "out.png", "10"},
      {"a.png", "out.png", "0", "10"},
      {"a.png", "out.png", "10", "16385"},
      {"a.png", "out.png", "ten", "10"},
      {"a.png", "out.png", "10", "-3"},
  };
  for (const auto& args : usages) {
    ProbeRun run = Probe(args, dir_);
    EXPECT_EQ(run.status, 2) << args.size() << " arguments";
    EXPECT_EQ(run.out, "");
  }
}

// A relative name is taken from the current directory, not the bundle.
TEST_F(ProbeTest, RelativeFileIsFromTheCurrentDirectory) {
  fs::copy_file(FixturePath("images/rgba8.png"), dir_ + "/here.png");
  fs::path before = fs::current_path();
  // The child inherits this directory. Probe returns only after the child has ended, so it can be
  // restored straight away.
  fs::current_path(dir_);
  ProbeRun run = Probe({"here.png"}, dir_);
  fs::current_path(before);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "ok 24 16\n");
}

}  // namespace
