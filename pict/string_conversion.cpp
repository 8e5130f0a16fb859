#include "pict/string_conversion_internal.h"

namespace pict {

std::string CFStringToString(CFStringRef s) {
  if (!s) return {};
  const CFRange whole = CFRangeMake(0, CFStringGetLength(s));
  // Measure first, then fill a result of exactly that size.
  CFIndex needed = 0;
  CFStringGetBytes(s, whole, kCFStringEncodingUTF8, '^', false, nullptr, 0, &needed);
  std::string result(static_cast<std::size_t>(needed), '\0');
  CFIndex used = 0;
  CFStringGetBytes(s, whole, kCFStringEncodingUTF8, '^', false,
                   reinterpret_cast<UInt8*>(result.data()), needed, &used);
  result.resize(static_cast<std::size_t>(used));
  return result;
}

}  // namespace pict
