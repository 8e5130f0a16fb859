/*
 * Checks how an application bundle finds its folders, its resources and the values of its
 * Info.plist, and what it says of an Info.plist it cannot use. The fixture gives each of its tests
 * a new Demo.app in a temporary folder and deletes it afterwards, so a test adds only the files it
 * is about. Tests that expect a message make a new bundle and capture stderr around its first
 * infoDictionary() call. The last tests use no folder of their own: they map executable paths to
 * bundle paths and ask the running program's bundle.
 */
#include "foundation/bundle.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "foundation/property_list.h"
#include "handles/glib_handles.h"
#include "hostile_files.h"

namespace {

class BundleTest : public testing::Test {
 protected:
  void SetUp() override {
    const GlibString dir(g_dir_make_tmp("bundle-XXXXXX", nullptr));
    root_ = dir.get();
    app_ = root_ + "/Demo.app";
    g_mkdir_with_parents((app_ + "/Contents/Resources").c_str(), 0755);
    g_mkdir_with_parents((app_ + "/Contents/bin").c_str(), 0755);
  }
  void TearDown() override {
    // The quotes keep the shell from splitting a temporary folder's name that has spaces.
    std::string command = "rm -rf '" + root_ + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  void write(const std::string& path, const std::string& text) {
    // Length -1 makes GLib stop at the first NUL, so text with a zero byte inside would be cut. A
    // failed ASSERT leaves only this helper; the test itself goes on.
    ASSERT_TRUE(g_file_set_contents(path.c_str(), text.c_str(), -1, nullptr));
  }

  std::string root_, app_;
};

TEST_F(BundleTest, AnApplicationBundleHasContentsResourcesAndInfo) {
  write(app_ + "/Contents/Info.plist",
        "<plist><dict><key>NSMainNibFile</key><string>Main</string></dict></plist>");
  write(app_ + "/Contents/Resources/ball.png", "");
  // Made with a trailing slash, which bundlePath() must drop, or the paths built on it would have
  // two.
  const Ref<NSBundle> bundle = adopt(NSBundle::create_with_path(app_ + "/"));
  EXPECT_EQ(bundle->bundlePath(), app_);
  EXPECT_EQ(bundle->resourcePath(), app_ + "/Contents/Resources");
  EXPECT_EQ(bundle->pathForResource("ball", "png"), app_ + "/Contents/Resources/ball.png");
  EXPECT_EQ(bundle->pathForResource("ball.png", ""), app_ + "/Contents/Resources/ball.png");
  EXPECT_EQ(bundle->pathForResource("none", "png"), "");
  // Contents/Info.plist does exist one level above Resources, so an empty result means the climb
  // out was refused, not that the file was missing.
  EXPECT_EQ(bundle->pathForResource("../Info", "plist"), "");
  // The cast gives null both for a missing key and for a value that is no string; the ASSERT stops
  // the test before nib is used.
  auto* nib = dynamic_cast<NSString*>(bundle->objectForInfoDictionaryKey("NSMainNibFile"));
  ASSERT_NE(nib, nullptr);
  EXPECT_EQ(nib->utf8(), "Main");

  const Ref<NSURL> resources = adopt(CFBundleCopyResourcesDirectoryURL(bundle.get()));
  UInt8 path[1024];
  ASSERT_TRUE(CFURLGetFileSystemRepresentation(resources.get(), true, path, sizeof path));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(path)), app_ + "/Contents/Resources");
  const Ref<NSURL> url = adopt(CFBundleCopyBundleURL(bundle.get()));
  EXPECT_EQ(url->path(), app_);
}

TEST_F(BundleTest, AMissingInfoListIsSilentAndAMalformedOneSaysWhere) {
  const Ref<NSBundle> missing = adopt(NSBundle::create_with_path(app_));
  // Capture begins after the bundle is made, so only what infoDictionary() itself prints is
  // judged.
  testing::internal::CaptureStderr();
  EXPECT_EQ(missing->infoDictionary()->count(), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  // The dict is still open when the closing plist tag comes on the fourth line, which is the line
  // the message must name.
  write(app_ + "/Contents/Info.plist", "<plist>\n<dict>\n<key>x</key>\n</plist>\n");
  const Ref<NSBundle> malformed = adopt(NSBundle::create_with_path(app_));
  testing::internal::CaptureStderr();
  EXPECT_EQ(malformed->infoDictionary()->count(), 0);
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find(app_ + "/Contents/Info.plist: Error on line 4"), std::string::npos) << said;
  // The first newline must be the last character. Empty output would pass as well, since size() -
  // 1 wraps round to npos; the search above rules that out.
  EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;

  // Well-formed this time, but its root is an array, so it is refused for its type and not by the
  // parser.
  write(app_ + "/Contents/Info.plist", "<plist><array/></plist>");
  const Ref<NSBundle> not_dict = adopt(NSBundle::create_with_path(app_));
  testing::internal::CaptureStderr();
  EXPECT_EQ(not_dict->infoDictionary()->count(), 0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("not a dictionary"), std::string::npos);
}

// Each would hang start-up, read until memory runs out, or take a
// gigabyte: refused with one line, and the bundle has an empty dictionary.
TEST_F(BundleTest, AnInfoListThatIsNoRegularFileOrTooLargeIsRefusedWithOneLine) {
  const std::string info = app_ + "/Contents/Info.plist";
  for (const HostileFile& f : MakeHostileFiles(root_, "Info.plist", kMaxPropertyListBytes)) {
    // A rename does not open the file, so a FIFO cannot block the test here.
    ASSERT_EQ(rename(f.path.c_str(), info.c_str()), 0) << f.path;
    const Ref<NSBundle> bundle = adopt(NSBundle::create_with_path(app_));
    testing::internal::CaptureStderr();
    EXPECT_EQ(bundle->infoDictionary()->count(), 0) << f.path;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), info + ": " + f.problem + "\n") << f.path;
    // Whatever kind of entry it was has to go, a folder included, or the next rename could fail.
    ASSERT_EQ(std::system(("rm -rf '" + info + "'").c_str()), 0);
  }
}

TEST_F(BundleTest, AnInfoListNestedTooDeepIsMalformed) {
  std::string xml = "<plist>";
  for (int i = 0; i < 200000; ++i) xml += "<array>";
  for (int i = 0; i < 200000; ++i) xml += "</array>";
  write(app_ + "/Contents/Info.plist", xml + "</plist>");
  const Ref<NSBundle> bundle = adopt(NSBundle::create_with_path(app_));
  testing::internal::CaptureStderr();
  EXPECT_EQ(bundle->infoDictionary()->count(), 0);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("Info.plist: Error on line 1 char"), std::string::npos) << said;
  EXPECT_NE(said.find("nest deeper than 512 levels"), std::string::npos) << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
}

TEST(Bundle, TheBundleIsTheAppFolderAroundTheExecutable) {
  struct Case {
    const char* executable;
    const char* bundle;
  };
  // The innermost .app with Contents/bin under it wins, however deep the program lies below that
  // bin. Otherwise the executable's own folder is the bundle, as /usr/bin is for /usr/bin/prog.
  const Case cases[] = {
      {"/opt/lib/caromble/Caromble.app/Contents/bin/caromble", "/opt/lib/caromble/Caromble.app"},
      {"/x/A.app/Contents/bin/tools/inner/prog", "/x/A.app"},
      {"/x/Outer.app/Contents/Inner.app/Contents/bin/p", "/x/Outer.app/Contents/Inner.app"},
      {"/usr/bin/prog", "/usr/bin"},
      {"/x/.app/bin/p", "/x/.app/bin"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NSBundle::bundle_path_for_executable(c.executable), c.bundle) << c.executable;
  }
  // This test program is not inside an application bundle: its own folder
  // is its bundle, and its resources.
  NSBundle* main = NSBundle::mainBundle();
  EXPECT_EQ(main, CFBundleGetMainBundle());
  // Symbolic links are resolved first, so a build folder reached through one still compares equal.
  const std::string real =
      std::filesystem::canonical(CAROMBLE_BINARY_DIR "/tests/foundation").native();
  EXPECT_EQ(main->bundlePath(), real);
  EXPECT_EQ(main->resourcePath(), real);
}

TEST(Bundle, UntranslatedKeysComeBackUnchanged) {
  NSBundle* main = NSBundle::mainBundle();
  const Ref<NSString> key = adopt(NSString::create_with_utf8("Quit"));
  const Ref<NSString> value = adopt(NSString::create_with_utf8("Leave"));
  const Ref<NSString> empty = adopt(NSString::create_with_utf8(""));
  // These compare pointers: the very object passed in must come back, not an equal copy.
  EXPECT_EQ(main->localizedStringForKey(key.get(), nullptr, nullptr), key.get());
  EXPECT_EQ(main->localizedStringForKey(key.get(), empty.get(), nullptr), key.get());
  EXPECT_EQ(main->localizedStringForKey(key.get(), value.get(), nullptr), value.get());
}

}  // namespace
