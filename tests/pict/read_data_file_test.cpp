#include "pict/read_data_file.h"

#include "cg/decode_limits.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

namespace {

namespace fs = std::filesystem;

class ReadDataFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/pict-read-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A file of `size` bytes whose byte i is (i * 7 + i / 251) mod 256, so a
  // chunk written at the wrong place or twice shows.
  std::string MakeFile(const std::string& name, std::size_t size) {
    std::string path = dir_ + "/" + name;
    std::ofstream out(path, std::ios::binary);
    for (std::size_t i = 0; i < size; ++i) out.put(static_cast<char>(Pattern(i)));
    return path;
  }
  static std::uint8_t Pattern(std::size_t i) { return static_cast<std::uint8_t>(i * 7 + i / 251); }

  std::string dir_;
};

// Sizes around the 1024-byte chunks of the reading loop.
TEST_F(ReadDataFileTest, ReturnsWholeFileAtEverySize) {
  for (std::size_t size : {0, 1, 1023, 1024, 1025, 1500, 2047, 2048, 2049, 3072, 100000}) {
    std::string path = MakeFile("f" + std::to_string(size), size);
    ByteArray got = ReadDataFile(path);
    ASSERT_EQ(got.size(), size) << size;
    bool same = true;
    for (std::size_t i = 0; i < size; ++i) same = same && got[i] == Pattern(i);
    EXPECT_TRUE(same) << "contents differ for size " << size;
  }
}

TEST_F(ReadDataFileTest, RelativePathsFollowTheCurrentDirectory) {
  MakeFile("here.bin", 1500);
  fs::path before = fs::current_path();
  fs::current_path(dir_);
  ByteArray got = ReadDataFile("here.bin");
  fs::current_path(before);
  EXPECT_EQ(got.size(), 1500u);
}

TEST_F(ReadDataFileTest, GivesEmptyForWhatIsNoRegularFile) {
  fs::create_directory(dir_ + "/a_directory");
  std::string unreadable = MakeFile("unreadable", 10);
  chmod(unreadable.c_str(), 0);
  std::string link = dir_ + "/dangling";
  ASSERT_EQ(symlink((dir_ + "/nothing").c_str(), link.c_str()), 0);
  const std::string paths[] = {
      "",
      dir_ + "/missing",
      dir_ + "/a_directory",
      link,
      "/dev/null",
      "/dev/zero",  // would never end
      "/dev/urandom",
  };
  for (const std::string& path : paths) {
    EXPECT_TRUE(ReadDataFile(path).empty()) << path;
  }
  // Root reads everything whatever the mode; only check where the mode holds.
  if (geteuid() != 0) {
    EXPECT_TRUE(ReadDataFile(unreadable).empty());
  }
}

TEST_F(ReadDataFileTest, FollowsSymlinksToRegularFiles) {
  std::string target = MakeFile("target", 2048);
  std::string link = dir_ + "/link";
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  EXPECT_EQ(ReadDataFile(link).size(), 2048u);
}

// The file is held whole in memory, so its size is bounded by the decoders'
// file limit. A sparse file costs no disk.
TEST_F(ReadDataFileTest, RefusesFilesOverTheLimit) {
  for (std::size_t size : {cg::kMaxFileBytes + 1, cg::kMaxFileBytes + 4096}) {
    std::string path = dir_ + "/sparse";
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, static_cast<off_t>(size)), 0);
    close(fd);
    EXPECT_TRUE(ReadDataFile(path).empty()) << size;
  }
}

// A FIFO without a writer would block opening or reading for ever.
TEST_F(ReadDataFileTest, FifoGivesEmptyWithoutBlocking) {
  std::string fifo = dir_ + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  auto reading = std::async(std::launch::async, [&] { return ReadDataFile(fifo); });
  if (reading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    // Unblock the reader so the test can end, then fail.
    int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) close(fd);
    FAIL() << "ReadDataFile blocked on a FIFO";
  }
  EXPECT_TRUE(reading.get().empty());
}

// A NUL inside the name would open the file named by the part before it.
TEST_F(ReadDataFileTest, NameWithNulNamesNoFile) {
  std::string path = MakeFile("real", 100);
  EXPECT_TRUE(ReadDataFile(path + std::string("\0.pdf", 5)).empty());
}

// /proc/self/mem is a regular file whose first page cannot be read: the read
// fails, and half a file must not pass for the whole.
TEST_F(ReadDataFileTest, ReadErrorGivesEmpty) {
  EXPECT_TRUE(ReadDataFile("/proc/self/mem").empty());
}

// Files under /proc report size 0; they are still read to their end.
TEST_F(ReadDataFileTest, ReadsFilesThatReportNoSize) {
  const char* path = "/proc/self/mountinfo";
  std::ifstream in(path, std::ios::binary);
  std::string want((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ByteArray got = ReadDataFile(path);
  EXPECT_EQ(std::string(got.begin(), got.end()), want);
}

}  // namespace
