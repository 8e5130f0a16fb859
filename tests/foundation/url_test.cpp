// File URLs made from path bytes keep them, whatever the encoding.
#include "foundation/url.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/ref.h"

namespace {

// Path bytes as given and as they must come back; the two differ only where a trailing slash is
// dropped.
struct BytesCase {
  std::string given, path;
  bool is_text;  // whether the path has a string form
};

const BytesCase kBytes[] = {
    {"/tmp/\xff\xfe/Caromble.app", "/tmp/\xff\xfe/Caromble.app", false},
    {"/tmp/caf\xe9/", "/tmp/caf\xe9", false},  // Latin-1, trailing slash dropped
    {"/tmp/caf\xc3\xa9", "/tmp/caf\xc3\xa9", true},
};

TEST(FileURL, MadeFromBytesKeepsThemAndHasAStringOnlyForUtf8) {
  for (const BytesCase& c : kBytes) {
    const Ref<NSURL> url = adopt(CFURLCreateFromFileSystemRepresentation(
        nullptr, reinterpret_cast<const UInt8*>(c.given.data()),
        static_cast<CFIndex>(c.given.size()), true));
    ASSERT_NE(url, nullptr) << c.given;
    UInt8 buffer[64];
    ASSERT_TRUE(CFURLGetFileSystemRepresentation(url.get(), true, buffer, sizeof buffer));
    EXPECT_EQ(reinterpret_cast<const char*>(buffer), c.path);
    EXPECT_TRUE(url->is_directory());
    const Ref<NSString> text = adopt(CFURLCopyFileSystemPath(url.get(), kCFURLPOSIXPathStyle));
    EXPECT_EQ(text != nullptr, c.is_text) << c.given;
  }
}

TEST(FileURL, NoBytesMakeNoURL) {
  const UInt8 byte = '/';
  // A length of zero is refused even with a valid pointer, and a null pointer even with a length.
  EXPECT_EQ(CFURLCreateFromFileSystemRepresentation(nullptr, &byte, 0, false), nullptr);
  EXPECT_EQ(CFURLCreateFromFileSystemRepresentation(nullptr, nullptr, 4, false), nullptr);
}

// A file's name that is not UTF-8 becomes a string that shows its bad
// bytes as U+FFFD and still makes the URL of the same bytes; a UTF-8 name
// is a plain string.
TEST(FileURL, AStringMadeFromAFileNamesBytesGivesTheSameBytesBack) {
  struct Case {
    std::string bytes;
    std::u16string shown;
    bool keeps_bytes;
  };
  const Case cases[] = {
      {"/tmp/\xff.txt", u"/tmp/\uFFFD.txt", true},
      {"/tmp/caf\xe9", u"/tmp/caf\uFFFD", true},
      {"/tmp/\xe2\x82", u"/tmp/\uFFFD\uFFFD", true},  // a character cut short
      {"/tmp/caf\xc3\xa9", u"/tmp/caf\u00E9", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    const Ref<NSString> name = adopt(NSString::create_with_file_name_bytes(c.bytes));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->units(), c.shown);
    EXPECT_EQ(name->file_name_bytes() != nullptr, c.keeps_bytes);
    EXPECT_TRUE(StringCopy(name.get())->isEqualToString(name.get()));
    const Ref<NSURL> url =
        adopt(CFURLCreateWithFileSystemPath(nullptr, name.get(), kCFURLPOSIXPathStyle, false));
    ASSERT_TRUE(url);
    EXPECT_EQ(url->path(), c.bytes);
  }
  // Two names that differ only in their bad bytes are different names.
  const Ref<NSString> ff = adopt(NSString::create_with_file_name_bytes("\xff"));
  const Ref<NSString> fe = adopt(NSString::create_with_file_name_bytes("\xfe"));
  EXPECT_EQ(ff->units(), fe->units());
  EXPECT_FALSE(ff->isEqualToString(fe.get()));
}

}  // namespace
