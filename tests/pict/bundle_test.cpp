// Loading by relative name, from inside an application bundle: this test
// program is built as PictTests.app with a few pictures as its resources.
#include <gtest/gtest.h>

#include <limits.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "pict/pictures.h"

namespace {

namespace fs = std::filesystem;

std::string BundlePath() {
  char resolved[PATH_MAX];
  std::string path = CAROMBLE_BINARY_DIR "/lib/caromble/PictTests.app";
  return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

std::string ResourcesPath() { return BundlePath() + "/Contents/Resources"; }

class BundleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    before_ = fs::current_path();
    fs::current_path("/");
  }
  void TearDown() override { fs::current_path(before_); }

  PicHandle load(const std::string& name, const std::string& want_output) {
    testing::internal::CaptureStdout();
    PicHandle pic = GetPicture(name);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), want_output) << name;
    return pic;
  }

  fs::path before_;
};

// The game's own call: the path line, then the ball's 16 × 16 bounds.
TEST_F(BundleTest, RelativeNameIsLookedUpInTheResourcesFolder) {
  PicHandle pic = load("caromble2.png", ResourcesPath() + "/caromble2.png\n");
  ASSERT_NE(pic->image, nullptr);
  EXPECT_EQ(pic->bounds.top, 0);
  EXPECT_EQ(pic->bounds.left, 0);
  EXPECT_EQ(pic->bounds.bottom, 16);
  EXPECT_EQ(pic->bounds.right, 16);
  EXPECT_EQ(fs::current_path(), "/") << "images leave the current directory alone";
  KillPicture(pic);
}

struct RelativeCase {
  const char* name;
  bool loads;
};

const RelativeCase kRelative[] = {
    {"ab", true},            // a JPEG file; shorter than an extension, so JPEG
    {"rgba8.Png", false},    // a PNG file, but the name says JPEG
    {"missing.png", false},  // the path is printed all the same
    {"", false},             // the resources folder itself
};

TEST_F(BundleTest, RelativeNamesPrintThePathWhetherOrNotTheyLoad) {
  for (const RelativeCase& c : kRelative) {
    PicHandle pic = load(c.name, ResourcesPath() + "/" + c.name + "\n");
    EXPECT_EQ(pic->image != nullptr, c.loads) << c.name;
    if (!c.loads) {
      EXPECT_EQ(pic->bounds.right, 0) << c.name;
    }
    KillPicture(pic);
  }
}

TEST_F(BundleTest, RelativeNameThatIsNotUtf8PrintsItsPathThenNoUrl) {
  const std::string name = "\xff\xfe.png";
  PicHandle pic = load(name, ResourcesPath() + "/" + name + "\nNo url!\n");
  EXPECT_EQ(pic->image, nullptr);
  KillPicture(pic);
}

// A PDF name prints nothing and is read from the resources folder, which
// stays the current directory.
TEST_F(BundleTest, PdfIsLoadedFromTheResourcesFolder) {
  PicHandle pic = load("two_pages.pdf", "");
  ASSERT_NE(pic->pdfDocument, nullptr);
  EXPECT_EQ(pic->bounds.right, 200);
  EXPECT_EQ(pic->bounds.bottom, 100);
  EXPECT_EQ(fs::current_path(), fs::path(ResourcesPath()));
  KillPicture(pic);
}

TEST_F(BundleTest, AbsolutePdfNameAlsoMovesToTheResourcesFolder) {
  PicHandle pic = load(ResourcesPath() + "/two_pages.pdf", "");
  EXPECT_NE(pic->pdfDocument, nullptr);
  EXPECT_EQ(fs::current_path(), fs::path(ResourcesPath()));
  KillPicture(pic);
}

TEST_F(BundleTest, HomeMakesTheResourcesFolderCurrent) {
  Home();
  EXPECT_EQ(fs::current_path(), fs::path(ResourcesPath()));
  Home();
  EXPECT_EQ(fs::current_path(), fs::path(ResourcesPath()));
}

}  // namespace
