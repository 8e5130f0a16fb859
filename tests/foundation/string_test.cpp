#include "foundation/string.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string bytes_of(CFStringRef s, CFStringEncoding encoding, UInt8 loss) {
  CFIndex needed = 0;
  CFRange all = CFRangeMake(0, CFStringGetLength(s));
  CFStringGetBytes(s, all, encoding, loss, false, nullptr, 0, &needed);
  std::string out(static_cast<size_t>(needed), '\0');
  CFStringGetBytes(s, all, encoding, loss, false, reinterpret_cast<UInt8*>(out.data()), needed,
                   nullptr);
  return out;
}

TEST(Strings, Utf8RoundTripAndInvalidBytes) {
  NSAutoreleasePool* pool = new NSAutoreleasePool();
  NSString* s = NSString::stringWithUTF8String("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB1");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->length(), 9);  // the last character takes two code units
  EXPECT_EQ(bytes_of(s, kCFStringEncodingUTF8, '^'), "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB1");
  EXPECT_EQ(NSString::stringWithUTF8String("\xFF"), nullptr);
  EXPECT_EQ(NSString::stringWithUTF8String(nullptr), nullptr);
  pool->release();
}

TEST(Strings, LoneSurrogateBecomesTheLossByte) {
  NSString* s = new NSString(std::u16string{u'a', char16_t(0xD800), u'b'});
  EXPECT_EQ(bytes_of(s, kCFStringEncodingUTF8, '^'), "a^b");
  s->release();
}

TEST(Strings, MacRomanBytes) {
  CFStringRef bullet = CFStringCreateWithCString(nullptr, "\xA5", kCFStringEncodingMacRoman);
  ASSERT_EQ(CFStringGetLength(bullet), 1);
  EXPECT_EQ(CFStringGetCharacterAtIndex(bullet, 0), u'\u2022');
  EXPECT_STREQ(CFStringGetCStringPtr(bullet, kCFStringEncodingMacRoman), "\xA5");
  CFRelease(bullet);

  NSString* euro_sign_free = new NSString(u"\u4E2D");  // no Mac Roman form
  EXPECT_EQ(CFStringGetCStringPtr(euro_sign_free, kCFStringEncodingMacRoman), nullptr);
  euro_sign_free->release();
}

}  // namespace
