/*
 * Checks the conversions between std::string text and string objects, in both directions for UTF-8
 * and from bytes to objects for Mac Roman. Tables of cases feed the conversions, and the results
 * are compared as bytes or as UTF-16 units. Objects from Units and StringToNSString belong to the
 * fixture's autorelease pool, while those from the functions ending in ToCFString go through
 * adopt, which takes over the caller's reference.
 */
#include "foundation/text_conversion.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/ref.h"

namespace {

class TextConversion : public testing::Test {
 protected:
  ScopedAutoreleasePool pool_;
};

// A string object holding exactly `units`.
NSString* Units(std::u16string u) { return autoreleased(new NSString(std::move(u))); }

struct ToBytes {
  std::u16string from;
  std::string to;
};

TEST_F(TextConversion, StringObjectsBecomeTheirCompleteUtf8Form) {
  // The literal "a\xD800" "b" is split so that b is not read as another hex digit. The explicit
  // length 3 keeps the zero unit, where a plain literal would stop.
  const ToBytes cases[] = {
      {u"", ""},
      {u"abc", "\x61\x62\x63"},
      {u"\u20AC\u20AC\u20AC", "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC"},  // three bytes each
      {u"\U0001F600", "\xF0\x9F\x98\x80"},                      // a surrogate pair: four bytes
      {std::u16string(u"a\xD800" "b"), "a^b"},                  // a lone high surrogate
      {std::u16string(u"\xDC00"), "^"},                          // a lone low surrogate
      {std::u16string(u"x\0y", 3), std::string("x\0y", 3)},     // zero units are kept
  };
  for (const ToBytes& c : cases) {
    EXPECT_EQ(CFStringToString(Units(c.from)), c.to);
    EXPECT_EQ(NSStringToString(Units(c.from)), c.to);
  }
  EXPECT_EQ(CFStringToString(nullptr), "");
}

TEST_F(TextConversion, Utf8TextMakesAStringObjectOrNothing) {
  const char* round_trips[] = {"", "Caromble", "caf\xC3\xA9", "\xE2\x82\xAC 5",
                               "\xF0\x9F\x98\x80", "tab\tand\nnewline"};
  for (const char* text : round_trips) {
    NSString* s = StringToNSString(text);
    ASSERT_NE(s, nullptr) << text;
    EXPECT_EQ(NSStringToString(s), text);
  }
  // The object belongs to the pool in force.
  NSString* s = StringToNSString("kept");
  EXPECT_EQ(s->retainCount(), 1u);

  // In order: a byte UTF-8 never uses, a lead byte without its continuation, an overlong zero, and
  // an encoded surrogate (D800).
  const std::string invalid[] = {"\xFF", "abc\xC3", "\xC0\x80", "\xED\xA0\x80"};
  for (const std::string& bytes : invalid) EXPECT_EQ(StringToNSString(bytes), nullptr);
}

TEST_F(TextConversion, AZeroByteEndsTheText) {
  // The length 5 puts the zero and "cd" into the input, so the conversion itself does the cutting.
  std::string with_zero("ab\0cd", 5);
  EXPECT_EQ(NSStringToString(StringToNSString(with_zero)), "ab");
  const Ref<NSString> roman = adopt(MacRomanStringToCFString(with_zero));
  EXPECT_EQ(CFStringGetLength(roman.get()), 2);
}

struct RomanCase {
  std::string bytes;
  std::u16string want;
};

TEST_F(TextConversion, MacRomanBytesBecomeTheirCharacters) {
  const RomanCase cases[] = {
      {"", u""},
      {"Caromble", u"Caromble"},
      {"\xA5", u"\u2022"},          // bullet
      {"\x80\x8E", u"\u00C4\u00E9"},  // Ä é
      {"\xC9\xD2\xD3", u"\u2026\u201C\u201D"},
      {"\xDB", u"\u20AC"},          // the euro sign took the currency sign's place
  };
  for (const RomanCase& c : cases) {
    const Ref<NSString> s = adopt(MacRomanStringToCFString(c.bytes));
    // Holds for the empty input too, which gives an object without units rather than null.
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->units(), c.want);
  }
}

TEST_F(TextConversion, Utf8BytesBecomeAStringObject) {
  const Ref<NSString> s = adopt(StringToCFString("Gen\xc3\xa8va"));
  ASSERT_NE(s, nullptr);
  // Seven bytes make six units, since C3 A8 is one character.
  EXPECT_EQ(CFStringGetLength(s.get()), 6);
  EXPECT_EQ(StringToCFString("\xff"), nullptr);
}

TEST_F(TextConversion, NoStringObjectGivesAnEmptyString) {
  EXPECT_EQ(CFStringToString(nullptr), "");
  EXPECT_EQ(NSStringToString(nullptr), "");
}

}  // namespace
