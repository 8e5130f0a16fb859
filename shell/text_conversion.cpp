/*
 * Converts text between std::string and the window system's strings, as UTF-8 except for the Mac
 * Roman reading.
 */
#include "shell/text_conversion.h"

std::string CFStringToString(CFStringRef s) {
  CFRange all = CFRangeMake(0, CFStringGetLength(s));
  CFIndex needed = 0;
  // Measure first, then fill a string of exactly that size.
  CFStringGetBytes(s, all, kCFStringEncodingUTF8, '^', false, nullptr, 0, &needed);
  // The size is in bytes, not characters: "é" has length 1 but needs 2.
  std::string result(static_cast<std::size_t>(needed), '\0');
  if (needed > 0) {
    CFStringGetBytes(s, all, kCFStringEncodingUTF8, '^', false,
                     reinterpret_cast<UInt8*>(result.data()), needed, nullptr);
  }
  return result;
}

std::string NSStringToString(NSString* s) { return CFStringToString(s); }

// Conversion stops at the first zero byte; bytes that are not UTF-8 give null.
NSString* StringToNSString(const std::string& s) {
  return NSString::stringWithUTF8String(s.c_str());
}

// The caller owns the result.
CFStringRef MacRomanStringToCFString(const std::string& s) {
  return CFStringCreateWithCString(kCFAllocatorDefault, s.c_str(), kCFStringEncodingMacRoman);
}
