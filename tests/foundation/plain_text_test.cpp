/*
 * Runs a table of byte strings through PlainText: printable text and valid UTF-8 stay as they are,
 * while control characters, backslashes and broken sequences become visible escapes.
 */
#include "foundation/plain_text.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* name;
  // Not a C string, which would end at the zero byte in the NUL case.
  std::string in;
  std::string want;
};

// Some literals are split in two because a hex escape takes in every hex digit after it.
const Case kCases[] = {
    {"printable ASCII passes", "ball.png 12", "ball.png 12"},
    {"UTF-8 passes", "B\xc3\xa4lle \xe2\x82\xac \xf0\x9f\x8e\xb1", "B\xc3\xa4lle \xe2\x82\xac \xf0\x9f\x8e\xb1"},
    {"terminal title and clear", "\x1b]0;PWNED\x07\x1b[2J", "\\x1b]0;PWNED\\x07\\x1b[2J"},
    {"newline, return, tab", "a\nb\rc\td", "a\\nb\\rc\\td"},
    {"backslash is doubled, so escapes stay unambiguous", "a\\x1b", "a\\\\x1b"},
    {"NUL and DEL", std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
    {"a lone high byte", "caf\xe9", "caf\\xe9"},
    {"a cut sequence", "\xe2\x82", "\\xe2\\x82"},
    {"an overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
    {"a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
    {"past U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
    {"C1 control CSI", "\xc2\x9b" "2J", "\\xc2\\x9b2J"},
    {"U+00A0 is not a control", "\xc2\xa0", "\xc2\xa0"},
};

TEST(PlainText, EscapesControlsAndInvalidUtf8AndNothingElse) {
  for (const Case& c : kCases) EXPECT_EQ(PlainText(c.in), c.want) << c.name;
}

}  // namespace
