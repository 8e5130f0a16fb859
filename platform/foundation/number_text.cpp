#include "foundation/number_text.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// True when only blanks follow `end` up to the end of `text`. A zero byte
// inside the text ends the C library's reading early and so fails here.
bool RestIsBlank(const std::string& text, const char* end) {
  for (const char* p = end; p < text.data() + text.size(); ++p) {
    if (!IsBlank(*p)) return false;
  }
  return true;
}

locale_t CLocale() {
  static locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return locale;
}

}  // namespace

std::optional<std::int32_t> Int32FromText(std::string_view view) {
  std::string text(view);
  char* end = nullptr;
  long long value = std::strtoll(text.c_str(), &end, 10);
  if (end == text.c_str() || !RestIsBlank(text, end)) return std::nullopt;
  // Out of range: strtoll has already saturated at its own limits.
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<std::int32_t>(value);
}

std::optional<double> RealFromText(std::string_view view) {
  std::string text(view);
  char* end = nullptr;
  errno = 0;
  double value = strtod_l(text.c_str(), &end, CLocale());
  if (end == text.c_str() || !RestIsBlank(text, end)) return std::nullopt;
  // A number too large for a double saturates at the largest one, as the
  // integers saturate at theirs; the words "inf" and "nan" are no numbers.
  if (errno == ERANGE && std::isinf(value)) return std::copysign(DBL_MAX, value);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}
