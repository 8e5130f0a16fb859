// ReadDataFile is the guarded reader of the foundation (whose own tests
// cover its guards) with the picture file limit: the whole file, or
// nothing and why.
#include "pict/read_data_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "decoders/decode_limits.h"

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
  std::string make_file(const std::string& name, std::size_t size) {
    std::string path = dir_ + "/" + name;
    std::ofstream out(path, std::ios::binary);
    for (std::size_t i = 0; i < size; ++i) out.put(static_cast<char>(pattern(i)));
    return path;
  }
  static std::uint8_t pattern(std::size_t i) { return static_cast<std::uint8_t>(i * 7 + i / 251); }

  std::string dir_;
};

TEST_F(ReadDataFileTest, ReturnsTheWholeFile) {
  for (std::size_t size : {0, 1500, 2048, 100000}) {
    std::string path = make_file("f" + std::to_string(size), size);
    std::string problem = "unchanged";
    ByteArray got = ReadDataFile(path, &problem);
    EXPECT_EQ(problem, "") << size;
    ASSERT_EQ(got.size(), size) << size;
    bool same = true;
    for (std::size_t i = 0; i < size; ++i) same = same && got[i] == pattern(i);
    EXPECT_TRUE(same) << "contents differ for size " << size;
  }
}

TEST_F(ReadDataFileTest, RelativePathsFollowTheCurrentDirectory) {
  make_file("here.bin", 1500);
  fs::path before = fs::current_path();
  fs::current_path(dir_);
  ByteArray got = ReadDataFile("here.bin");
  fs::current_path(before);
  EXPECT_EQ(got.size(), 1500u);
}

struct Refusal {
  std::string path;
  const char* problem;
};

// Nothing of a file that is refused, and the reason for those who ask.
TEST_F(ReadDataFileTest, GivesEmptyAndWhyForWhatIsRefused) {
  fs::create_directory(dir_ + "/a_directory");
  const std::string fifo = dir_ + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string big = dir_ + "/big";
  const int fd = open(big.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(ftruncate(fd, static_cast<off_t>(decoders::kMaxFileBytes + 1)), 0);
  close(fd);
  const Refusal cases[] = {
      {"", "not a file name"},
      {dir_ + "/missing", "No such file or directory"},
      {dir_ + "/a_directory", "not a regular file"},
      {fifo, "not a regular file"},
      {"/dev/zero", "not a regular file"},
      {big, "larger than 256 MiB"},
      {"/proc/self/mem", "Input/output error"},
  };
  for (const Refusal& c : cases) {
    std::string problem;
    EXPECT_TRUE(ReadDataFile(c.path, &problem).empty()) << c.path;
    EXPECT_EQ(problem, c.problem) << c.path;
    EXPECT_TRUE(ReadDataFile(c.path).empty()) << c.path;
  }
}

}  // namespace
