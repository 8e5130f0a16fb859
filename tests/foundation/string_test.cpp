#include "foundation/string.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/ref.h"

namespace {

std::string BytesOf(CFStringRef s, CFStringEncoding encoding, UInt8 loss) {
  CFIndex needed = 0;
  CFRange all = CFRangeMake(0, CFStringGetLength(s));
  CFStringGetBytes(s, all, encoding, loss, false, nullptr, 0, &needed);
  std::string out(static_cast<size_t>(needed), '\0');
  CFStringGetBytes(s, all, encoding, loss, false, reinterpret_cast<UInt8*>(out.data()), needed,
                   nullptr);
  return out;
}

TEST(Strings, Utf8RoundTripAndInvalidBytes) {
  ScopedAutoreleasePool pool;
  NSString* s = NSString::stringWithUTF8String("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB1");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->length(), 9);  // the last character takes two code units
  EXPECT_EQ(BytesOf(s, kCFStringEncodingUTF8, '^'), "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB1");
  EXPECT_EQ(NSString::stringWithUTF8String("\xFF"), nullptr);
  EXPECT_EQ(NSString::stringWithUTF8String(nullptr), nullptr);
}

TEST(Strings, LoneSurrogateBecomesTheLossByte) {
  const Ref<NSString> s = make<NSString>(std::u16string{u'a', char16_t(0xD800), u'b'});
  EXPECT_EQ(BytesOf(s.get(), kCFStringEncodingUTF8, '^'), "a^b");
}

TEST(Strings, MacRomanBytes) {
  const Ref<NSString> bullet =
      adopt(CFStringCreateWithCString(nullptr, "\xA5", kCFStringEncodingMacRoman));
  ASSERT_EQ(CFStringGetLength(bullet.get()), 1);
  EXPECT_EQ(CFStringGetCharacterAtIndex(bullet.get(), 0), u'\u2022');
  EXPECT_STREQ(CFStringGetCStringPtr(bullet.get(), kCFStringEncodingMacRoman), "\xA5");

  const Ref<NSString> euro_sign_free = make<NSString>(u"\u4E2D");  // no Mac Roman form
  EXPECT_EQ(CFStringGetCStringPtr(euro_sign_free.get(), kCFStringEncodingMacRoman), nullptr);
}

// Bytes whose characters differ between Mac OS Roman and look-alike
// tables: the increment sign, not the Greek capital delta; the system
// maker's logo in the private use area; the euro sign of later versions.
TEST(Strings, MacRomanIsTheEncodingsOwnTableBothWays) {
  struct Case {
    UInt8 byte;
    UniChar character;
  };
  const Case cases[] = {
      {0x41, u'A'},      {0x80, u'\u00C4'}, {0xA5, u'\u2022'}, {0xBD, u'\u03A9'},
      {0xC6, u'\u2206'}, {0xCA, u'\u00A0'}, {0xDB, u'\u20AC'}, {0xF0, u'\uF8FF'},
      {0xFF, u'\u02C7'},
  };
  for (const Case& c : cases) {
    const Ref<NSString> s =
        adopt(CFStringCreateWithBytes(nullptr, &c.byte, 1, kCFStringEncodingMacRoman, false));
    ASSERT_EQ(CFStringGetLength(s.get()), 1);
    EXPECT_EQ(CFStringGetCharacterAtIndex(s.get(), 0), c.character) << int(c.byte);
    const Ref<NSString> back = make<NSString>(std::u16string(1, c.character));
    EXPECT_EQ(BytesOf(back.get(), kCFStringEncodingMacRoman, 0), std::string(1, char(c.byte)))
        << int(c.byte);
  }
  // The look-alikes have no Mac Roman byte of their own.
  const Ref<NSString> others = make<NSString>(u"\u0394\uE01E\u00A4");
  EXPECT_EQ(BytesOf(others.get(), kCFStringEncodingMacRoman, '?'), "???");

  // Every byte has one character, and it has that byte back.
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  const Ref<NSString> every =
      adopt(CFStringCreateWithCString(nullptr, all.c_str(), kCFStringEncodingMacRoman));
  ASSERT_EQ(CFStringGetLength(every.get()), 255);
  EXPECT_EQ(BytesOf(every.get(), kCFStringEncodingMacRoman, 0), all);
}

}  // namespace
