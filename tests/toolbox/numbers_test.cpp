/*
 * Turns 32-bit integers into decimal text and back, both extremes included, then reads texts that
 * are not wholly digits.
 */
#include "toolbox/numbers.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct NumberText {
  std::int32_t n;
  const char* text;
};

TEST(Numbers, DecimalTextsBothWays) {
  const NumberText cases[] = {
      {0, "0"}, {7, "7"}, {-7, "-7"}, {999, "999"}, {INT32_MAX, "2147483647"},
      {INT32_MIN, "-2147483648"},
  };
  for (const NumberText& c : cases) {
    Str255 s;
    NumToString(c.n, s);
    EXPECT_EQ(s.str(), c.text);
    // Starts at 1, which no case uses, so a StringToNum that left it untouched would fail.
    std::int32_t back = 1;
    StringToNum(s, back);
    EXPECT_EQ(back, c.n) << c.text;
  }
}

TEST(Numbers, ReadingStopsAtTheFirstNonDigit) {
  std::int32_t n = 0;
  StringToNum(Str255("+12ab"), n);
  EXPECT_EQ(n, 12);
  StringToNum(Str255(""), n);
  EXPECT_EQ(n, 0);
}

}  // namespace
