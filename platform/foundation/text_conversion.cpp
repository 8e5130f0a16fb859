/*
 * Converts both ways between std::string bytes and NSString objects, leaving the encoding work to
 * the CFString and NSString routines.
 */
#include "foundation/text_conversion.h"

std::string CFStringToString(CFStringRef s) {
  if (!s) return {};
  const CFRange whole = CFRangeMake(0, CFStringGetLength(s));
  // Measure first, then fill a result of exactly that size.
  CFIndex needed = 0;
  // The nonzero loss byte keeps a lone surrogate from ending the conversion early; the second call
  // passes the same one, so the size measured here fits what it writes.
  CFStringGetBytes(s, whole, kCFStringEncodingUTF8, '^', false, nullptr, 0, &needed);
  std::string result(static_cast<std::size_t>(needed), '\0');
  CFIndex used = 0;
  CFStringGetBytes(s, whole, kCFStringEncodingUTF8, '^', false,
                   reinterpret_cast<UInt8*>(result.data()), needed, &used);
  result.resize(static_cast<std::size_t>(used));
  return result;
}

std::string NSStringToString(NSString* s) { return CFStringToString(s); }

NSString* StringToNSString(const std::string& s) {
  return NSString::stringWithUTF8String(s.c_str());
}

CFStringRef MacRomanStringToCFString(const std::string& s) {
  return CFStringCreateWithCString(kCFAllocatorDefault, s.c_str(), kCFStringEncodingMacRoman);
}

CFStringRef StringToCFString(std::string_view s) {
  // The size is passed because a string_view need not end in a zero byte.
  return CFStringCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(s.data()),
                                 static_cast<CFIndex>(s.size()), kCFStringEncodingUTF8, false);
}
