#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "declared_png.h"
#include "fixture_table.h"
#include "pict/pictures.h"

namespace {

namespace fs = std::filesystem;
using picttest::FixturePath;

bool Empty(PicHandle pic) {
  return pic && !pic->image && !pic->pdfDocument && !pic->pdfData && pic->bounds.top == 0 &&
         pic->bounds.left == 0 && pic->bounds.bottom == 0 && pic->bounds.right == 0;
}

class GetPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/pict-get-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    before_ = fs::current_path();
  }
  void TearDown() override {
    fs::current_path(before_);
    fs::remove_all(dir_);
  }
  // A copy of fixture `from` named `name` in the scratch folder.
  std::string copy_as(const std::string& from, const std::string& name) {
    std::string to = dir_ + "/" + name;
    fs::copy_file(FixturePath(from), to);
    return to;
  }
  // Loads `name`, checks what it printed, and gives the picture.
  PicHandle load(const std::string& name, const std::string& want_output = "") {
    testing::internal::CaptureStdout();
    PicHandle pic = GetPicture(name);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), want_output) << name;
    EXPECT_NE(pic, nullptr);
    return pic;
  }

  std::string dir_;
  fs::path before_;
};

// Every fixture, loaded by its absolute path: no output, and the bounds of
// the table (top 0, left 0, bottom the height, right the width).
TEST_F(GetPictureTest, LoadsEveryFixtureAsTheTableSays) {
  for (const picttest::FixtureCase& c : picttest::FixtureTable()) {
    PicHandle pic = load(FixturePath(c.file));
    if (c.loads) {
      EXPECT_TRUE(pic->image || pic->pdfDocument) << c.file;
      EXPECT_EQ(pic->bounds.right - pic->bounds.left, c.width) << c.file;
      EXPECT_EQ(pic->bounds.bottom - pic->bounds.top, c.height) << c.file;
      if (pic->image) {
        EXPECT_EQ(pic->bounds.top, 0) << c.file;
        EXPECT_EQ(pic->bounds.left, 0) << c.file;
      }
    } else {
      EXPECT_TRUE(Empty(pic)) << c.file;
    }
    KillPicture(pic);
  }
}

struct NameCase {
  const char* fixture;
  const char* name;
  bool loads;
};

// The decoder follows the last four characters of the name, not the bytes.
const NameCase kNames[] = {
    {"images/rgba8.png", "x.PNG", true},
    {"images/rgba8.png", "x.png", true},
    {"images/rgba8.png", "x.Png", false},  // JPEG decoder
    {"images/rgba8.png", "x.jpg", false},
    {"images/rgba8.png", "x", false},
    {"images/baseline420.jpg", "x.JPG", true},
    {"images/baseline420.jpg", "x.jpeg", true},
    {"images/baseline420.jpg", "x.Jpg", true},
    {"images/baseline420.jpg", "x.JPEG", true},
    {"images/baseline420.jpg", "x", true},
    {"images/baseline420.jpg", "x.png", false},
    {"images/two_pages.pdf", "x.PDF", true},
    {"images/two_pages.pdf", "x.Pdf", false},  // JPEG decoder
    {"images/two_pages.pdf", "x.png", false},
};

TEST_F(GetPictureTest, ExtensionChoosesTheDecoder) {
  for (const NameCase& c : kNames) {
    std::string path = copy_as(c.fixture, c.name);
    PicHandle pic = load(path);
    EXPECT_EQ(pic->image != nullptr || pic->pdfDocument != nullptr, c.loads)
        << c.fixture << " as " << c.name;
    KillPicture(pic);
    fs::remove(path);
  }
}

TEST_F(GetPictureTest, ImageRecordHoldsOnlyTheImage) {
  PicHandle pic = load(FixturePath("images/rgba8.png"));
  ASSERT_NE(pic->image, nullptr);
  EXPECT_EQ(pic->pdfDocument, nullptr);
  EXPECT_EQ(pic->pdfData, nullptr);
  EXPECT_EQ(pic->bounds.bottom, 16);
  EXPECT_EQ(pic->bounds.right, 24);
  KillPicture(pic);
}

// Bytes that are not UTF-8 make no string, so no URL: the "No url!" road,
// with nothing used that was not made.
TEST_F(GetPictureTest, NameThatIsNotUtf8GivesNoUrl) {
  for (std::string name : {dir_ + "/\xff\xfe.png", dir_ + "/caf\xe9.jpg", dir_ + "/\xc3.png"}) {
    PicHandle pic = load(name, "No url!\n");
    EXPECT_TRUE(Empty(pic));
    KillPicture(pic);
  }
}

// A NUL inside the name: the extension is read from the whole name but a
// file would be opened by the part before the NUL.
TEST_F(GetPictureTest, NameWithNulGivesEmptyPicture) {
  std::string real = copy_as("images/baseline420.jpg", "real.jpg");
  std::string pdf = copy_as("images/two_pages.pdf", "real.pdf");
  for (std::string name : {real + std::string("\0.png", 5), pdf + std::string("\0.jpg", 5),
                           real + std::string("\0.pdf", 5)}) {
    PicHandle pic = load(name);
    EXPECT_TRUE(Empty(pic));
    KillPicture(pic);
  }
}

// None of these may block or run for ever: a FIFO without a writer, a
// device without end, a folder.
TEST_F(GetPictureTest, WhatIsNoRegularFileGivesEmptyWithoutBlocking) {
  ASSERT_EQ(mkfifo((dir_ + "/fifo.png").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo((dir_ + "/fifo.pdf").c_str(), 0600), 0);
  ASSERT_EQ(symlink("/dev/zero", (dir_ + "/zero.jpg").c_str()), 0);
  ASSERT_EQ(symlink("/dev/zero", (dir_ + "/zero.pdf").c_str()), 0);
  fs::create_directory(dir_ + "/folder.png");
  for (const char* name : {"fifo.png", "fifo.pdf", "zero.jpg", "zero.pdf", "folder.png",
                           "missing.png", "missing.pdf"}) {
    std::string path = dir_ + "/" + name;
    auto loading = std::async(std::launch::async, [&] { return GetPicture(path); });
    if (loading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK);  // lets a blocked reader go
      if (fd >= 0) close(fd);
      ADD_FAILURE() << name << " blocked";
      loading.wait();
    }
    PicHandle pic = loading.get();
    EXPECT_TRUE(Empty(pic)) << name;
    KillPicture(pic);
  }
}

struct Failure {
  std::string name;     // in the scratch folder
  std::string problem;  // what the line on stderr says after the path
};

// A picture that fails says why on stderr, in one line naming the file,
// and still comes back empty; standard output has only what it always had.
TEST_F(GetPictureTest, APictureThatFailsSaysWhyInOneLine) {
  auto write = [&](const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ + "/" + name, std::ios::binary) << bytes;
  };
  auto file = [](const std::string& from) {
    std::ifstream in(FixturePath(from), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  fs::create_directory(dir_ + "/folder.png");
  ASSERT_EQ(mkfifo((dir_ + "/fifo.png").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo((dir_ + "/fifo.pdf").c_str(), 0600), 0);
  ASSERT_EQ(symlink((dir_ + "/loop.png").c_str(), (dir_ + "/loop.png").c_str()), 0);
  ASSERT_EQ(symlink("/dev/zero", (dir_ + "/zero.png").c_str()), 0);
  write("jpeg.png", file("images/baseline420.jpg"));
  write("png.jpg", file("images/rgba8.png"));
  write("huge.png", DeclaredPng(30000, 30000));
  write("cut.png", file("images/rgba8.png").substr(0, 40));
  write("text.pdf", "%PDF-1.4 and nothing else\n");
  write("empty.pdf", "");
  write("unreadable.png", file("images/rgba8.png"));
  ASSERT_EQ(chmod((dir_ + "/unreadable.png").c_str(), 0), 0);
  const int fd = open((dir_ + "/big.png").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(ftruncate(fd, off_t{257} << 20), 0);
  close(fd);

  std::vector<Failure> cases = {
      {"folder.png", "not a regular file"},
      {"fifo.png", "not a regular file"},
      {"fifo.pdf", "not a regular file"},
      {"loop.png", "Too many levels of symbolic links"},
      {"zero.png", "not a regular file"},
      {"missing.png", "No such file or directory"},
      {"big.png", "larger than 256 MiB"},
      {"jpeg.png", "not a PNG image"},
      {"png.jpg", "not a JPEG image"},
      {"huge.png", "image larger than 16384 × 16384 pixels (30000 × 30000)"},
      {"cut.png", "damaged PNG image (*)"},
      {"text.pdf", "not a PDF document"},
      {"empty.pdf", "not a PDF document (an empty file)"},
  };
  // Root reads everything whatever the mode; only check where the mode holds.
  if (geteuid() != 0) cases.push_back({"unreadable.png", "Permission denied"});
  for (const Failure& c : cases) {
    const std::string path = dir_ + "/" + c.name;
    testing::internal::CaptureStderr();
    auto loading = std::async(std::launch::async, [&] { return load(path); });
    if (loading.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
      const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK);  // lets a blocked reader go
      if (writer >= 0) close(writer);
      ADD_FAILURE() << c.name << " blocked";
    }
    PicHandle pic = loading.get();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Empty(pic)) << c.name;
    KillPicture(pic);
    // Poppler may add lines of its own about a broken document; ours is the
    // last and the only one naming the file.
    const std::string line = err.substr(err.rfind('\n', err.size() - 2) + 1);
    if (c.problem.find('*') == std::string::npos) {
      EXPECT_EQ(line, path + ": " + c.problem + "\n") << c.name;
    } else {
      const std::string start = path + ": " + c.problem.substr(0, c.problem.find('*'));
      EXPECT_EQ(line.rfind(start, 0), 0u) << c.name << ": " << line;
    }
    EXPECT_EQ(err.find(path), err.rfind(path)) << c.name << " named twice: " << err;
  }

  // A picture that loads says nothing; a name with a NUL is quoted safely.
  testing::internal::CaptureStderr();
  KillPicture(load(FixturePath("images/rgba8.png")));
  KillPicture(load(dir_ + std::string("/x\0.png", 7)));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            dir_ + "/x\\x00.png: not a file name (a NUL byte inside)\n");
}

}  // namespace
