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
    // The bytes go in with an explicit length and are never checked as text, so a path in any
    // encoding survives.
    const Ref<NSURL> url = adopt(CFURLCreateFromFileSystemRepresentation(
        nullptr, reinterpret_cast<const UInt8*>(c.given.data()),
        static_cast<CFIndex>(c.given.size()), true));
    ASSERT_NE(url, nullptr) << c.given;
    UInt8 buffer[64];
    ASSERT_TRUE(CFURLGetFileSystemRepresentation(url.get(), true, buffer, sizeof buffer));
    EXPECT_EQ(reinterpret_cast<const char*>(buffer), c.path);
    EXPECT_TRUE(url->isDirectory());
    // A path that is not UTF-8 has no string form, so the copy is null here although the URL
    // itself is valid and still returns its bytes.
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

}  // namespace
