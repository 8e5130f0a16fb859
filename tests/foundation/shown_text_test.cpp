#include "foundation/shown_text.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/ref.h"

namespace {

// Where a long text is cut: at 255 bytes when a character ends there, else
// before the character that would be split.
TEST(ShownText, ALongTextIsCutAt255BytesWhereACharacterEnds) {
  struct Case {
    std::string text;
    std::size_t kept;
  };
  const std::string euro = "\xE2\x82\xAC";   // three bytes
  const std::string face = "\xF0\x9F\x98\x80";  // four bytes, two code units
  const Case cases[] = {
      {"", 0},
      {"Caromble", 8},
      {std::string(255, 'a'), 255},
      {std::string(256, 'a'), 255},
      {std::string(15 << 20, 'n'), 255},   // a name near the list's size limit
      {std::string(254, 'a') + euro, 254},  // the euro sign would be split
      {std::string(253, 'a') + "\xC3\xA9" + "z", 255},
      {std::string(252, 'a') + euro + "z", 255},
      {"a" + [&] { std::string s; for (int i = 0; i < 100; ++i) s += face; return s; }(), 253},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 20) + "... (" + std::to_string(c.text.size()) + " bytes)");
    EXPECT_EQ(ShownText(c.text), c.text.substr(0, c.kept));
    Ref<NSString> s = adopt(NSString::create_with_utf8(c.text));
    ASSERT_TRUE(s);
    EXPECT_EQ(ShownText(s.get()), c.text.substr(0, c.kept));
  }
  EXPECT_EQ(ShownText(static_cast<const NSString*>(nullptr)), "");
}

// A lone surrogate is shown as U+FFFD, as the string's UTF-8 form has it.
TEST(ShownText, ALoneSurrogateIsTheReplacementCharacter) {
  Ref<NSString> s = adopt(new NSString(std::u16string(u"a") + char16_t{0xD800} + u"b"));
  EXPECT_EQ(ShownText(s.get()), "a\xEF\xBF\xBD" "b");
}

}  // namespace
