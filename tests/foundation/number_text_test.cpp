#include "foundation/number_text.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <cfloat>
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/class_name.h"
#include "foundation/ref.h"

namespace {

struct IntCase {
  std::string text;
  std::optional<std::int32_t> want;
};

TEST(NumberText, IntegersNeedTheWholeText) {
  const IntCase cases[] = {
      {"42", 42},
      {"-17", -17},
      {"+8", 8},
      {"  12  ", 12},
      {"007", 7},
      {"2147483647", INT32_MAX},
      {"99999999999", INT32_MAX},   // saturates instead of wrapping
      {"-99999999999", INT32_MIN},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"abc", std::nullopt},
      {"12abc", std::nullopt},      // the C library alone would read 12
      {"1.5", std::nullopt},
      {"0x10", std::nullopt},       // decimal only
      {"- 3", std::nullopt},
      {std::string("4\0" "2", 3), std::nullopt},  // a zero byte ends nothing early
  };
  for (const IntCase& c : cases) {
    EXPECT_EQ(Int32FromText(c.text), c.want) << '"' << c.text << '"';
  }
}

struct RealCase {
  std::string text;
  std::optional<double> want;
};

TEST(NumberText, RealsNeedTheWholeTextAndAFiniteValue) {
  const RealCase cases[] = {
      {"1.5", 1.5},
      {"-0.25", -0.25},
      {" 3 ", 3.0},
      {"1e3", 1000.0},
      {".5", 0.5},
      {"", std::nullopt},
      {"1.5x", std::nullopt},
      {"1,5", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      // Too large for a double: saturates, as the integers do.
      {"1e999", DBL_MAX},
      {"-1e999", -DBL_MAX},
      {"1e-999", 0.0},
  };
  for (const RealCase& c : cases) {
    EXPECT_EQ(RealFromText(c.text), c.want) << '"' << c.text << '"';
  }
}

// GTK sets the locale from the environment; a decimal comma locale must not
// change how "1.5" reads. The locales come with the test packages
// (locales-all, in scripts/install-deps).
TEST(NumberText, RealsIgnoreTheProcessLocale) {
  const char* chosen = setlocale(LC_NUMERIC, "de_DE.UTF-8");
  if (!chosen) chosen = setlocale(LC_NUMERIC, "fr_FR.UTF-8");
  ASSERT_NE(chosen, nullptr) << "no decimal-comma locale installed: run scripts/install-deps";
  EXPECT_EQ(RealFromText("1.5"), 1.5);
  EXPECT_EQ(RealFromText("1,5"), std::nullopt);
  setlocale(LC_NUMERIC, "C");
}

TEST(ClassName, ClassesAreInternedByName) {
  ScopedAutoreleasePool pool;
  const Ref<NSObject> object = make<NSObject>();
  Class cls = object->classForCoder();
  EXPECT_EQ(cls, objc_getClass("NSObject"));
  EXPECT_NE(cls, objc_getClass("NSMatrix"));
  NSString* name = NSStringFromClass(cls);
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->utf8(), "NSObject");
  EXPECT_EQ(NSStringFromClass(nullptr), nullptr);
}

}  // namespace
