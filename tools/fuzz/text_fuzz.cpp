// A libFuzzer target over the text conversions: the input read as UTF-8, as
// UTF-16 code units and as Mac OS Roman, converted between the three and
// back, whole and cut at places the input's first two bytes choose, through
// the string objects and through the application's conversions. Every
// round trip that can be exact must be, and every cut must give a prefix of
// the whole.
#include <glib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "foundation/ref.h"
#include "foundation/string.h"
#include "foundation/text_conversion.h"
#include "glib_warnings.h"

namespace {

// A property of the conversions that failed ends the run, naming the line
// that states it.
#define Require(holds)                                                                    \
  ((holds) ? void()                                                                       \
           : (std::fprintf(stderr, "text-fuzz: %s:%d: %s\n", __FILE__, __LINE__, #holds), \
              std::abort()))

// The bytes of `s` in `encoding` over `range`, into a buffer of `limit`
// bytes (or measured without one when `limit` is negative).
std::string Bytes(CFStringRef s, CFRange range, CFStringEncoding encoding, UInt8 loss,
                  CFIndex limit, CFIndex* converted) {
  CFIndex needed = 0;
  CFIndex units = CFStringGetBytes(s, range, encoding, loss, false, nullptr, 0, &needed);
  if (limit >= 0 && limit < needed) needed = limit;
  std::string out(static_cast<std::size_t>(needed), '\0');
  CFIndex used = 0;
  CFIndex filled = CFStringGetBytes(s, range, encoding, loss, false,
                                    reinterpret_cast<UInt8*>(out.data()), needed, &used);
  Require(used <= needed && filled <= units);
  out.resize(static_cast<std::size_t>(used));
  if (converted) *converted = filled;
  return out;
}

// Valid UTF-8, NUL characters allowed (GLib's check counts them as faults).
bool ValidUTF8(const std::string& s) {
  for (std::size_t start = 0; start <= s.size();) {
    std::size_t nul = s.find('\0', start);
    if (nul == std::string::npos) nul = s.size();
    if (!g_utf8_validate(s.data() + start, static_cast<gssize>(nul - start), nullptr)) {
      return false;
    }
    start = nul + 1;
  }
  return true;
}

bool HighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool LowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// UTF-8 bytes to a string and back: exact for valid text, no string for
// anything else; cut output is a prefix that ends between characters.
void CheckUTF8(const std::string& text, std::size_t cut) {
  Ref<NSString> s = Ref<NSString>::adopt(
      CFStringCreateWithBytes(kCFAllocatorDefault, reinterpret_cast<const UInt8*>(text.data()),
                              static_cast<CFIndex>(text.size()), kCFStringEncodingUTF8, false));
  // A NUL byte is valid UTF-8 but would end the text for C callers: the
  // string objects refuse it.
  const bool valid = ValidUTF8(text) && text.find('\0') == std::string::npos;
  Require(static_cast<bool>(s) == valid);
  if (!s) return;
  Require(s->utf8() == text);
  const CFRange all = CFRangeMake(0, s->length());
  Require(Bytes(s.get(), all, kCFStringEncodingUTF8, 0, -1, nullptr) == text);
  CFIndex converted = 0;
  const std::string prefix = Bytes(s.get(), all, kCFStringEncodingUTF8, 0,
                                   static_cast<CFIndex>(cut % (text.size() + 1)), &converted);
  Require(text.compare(0, prefix.size(), prefix) == 0 && ValidUTF8(prefix));
  // A cut never splits a surrogate pair.
  if (converted > 0 && converted < s->length()) {
    Require(!(HighSurrogate(s->units()[converted - 1]) && LowSurrogate(s->units()[converted])));
  }
}

// Any code units, lone surrogates too, give valid UTF-8 whole and over any
// range; without lone surrogates the trip back is exact.
void CheckUTF16(const std::string& text, std::size_t from, std::size_t count) {
  std::u16string units;
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    units.push_back(static_cast<char16_t>(static_cast<unsigned char>(text[i]) |
                                          static_cast<unsigned char>(text[i + 1]) << 8));
  }
  Ref<NSString> s = make<NSString>(units);
  const std::string utf8 = s->utf8();
  Require(ValidUTF8(utf8));
  const CFIndex length = s->length();
  const CFIndex location = static_cast<CFIndex>(from % (units.size() + 1));
  const CFRange range =
      CFRangeMake(location, static_cast<CFIndex>(count % (length - location + 1)));
  Require(ValidUTF8(Bytes(s.get(), range, kCFStringEncodingUTF8, '^', -1, nullptr)));
  const std::string whole =
      Bytes(s.get(), CFRangeMake(0, length), kCFStringEncodingUTF8, '^', -1, nullptr);
  Require(ValidUTF8(whole));
  bool lone = false;
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (HighSurrogate(units[i]) && i + 1 < units.size() && LowSurrogate(units[i + 1]))
      ++i;
    else if (HighSurrogate(units[i]) || LowSurrogate(units[i]))
      lone = true;
  }
  if (lone || units.find(u'\0') != std::u16string::npos) return;
  Require(whole == utf8);
  Ref<NSString> back = Ref<NSString>::adopt(NSString::create_with_utf8(utf8));
  Require(back && back->units() == units);
}

// Mac OS Roman gives every byte one character and every such character its
// byte back, directly and by way of UTF-8.
void CheckMacRoman(const std::string& text, std::size_t cut) {
  const auto* bytes = reinterpret_cast<const UInt8*>(text.data());
  const CFIndex size = static_cast<CFIndex>(text.size());
  Ref<NSString> s = Ref<NSString>::adopt(
      CFStringCreateWithBytes(kCFAllocatorDefault, bytes, size, kCFStringEncodingMacRoman, false));
  Require(s && s->length() == size);
  const CFRange all = CFRangeMake(0, size);
  CFIndex converted = 0;
  Require(Bytes(s.get(), all, kCFStringEncodingMacRoman, 0, -1, &converted) == text);
  Require(converted == size);
  const std::string prefix = Bytes(s.get(), all, kCFStringEncodingMacRoman, 0,
                                   static_cast<CFIndex>(cut % (text.size() + 1)), nullptr);
  Require(text.compare(0, prefix.size(), prefix) == 0);

  const std::string utf8 = s->utf8();
  Ref<NSString> again = Ref<NSString>::adopt(NSString::create_with_utf8(utf8));
  if (text.find('\0') != std::string::npos) return;
  Require(again && again->units() == s->units());
  const char* roman = CFStringGetCStringPtr(again.get(), kCFStringEncodingMacRoman);
  Require(roman && text == roman);
}

// The application's conversions: bytes up to the first NUL read as UTF-8
// or Mac OS Roman, and every string back to UTF-8 bytes whole.
void CheckApplicationConversions(const std::string& text) {
  ScopedAutoreleasePool pool;
  const std::string before_nul = text.substr(0, text.find('\0'));
  NSString* utf8 = StringToNSString(text);
  Require(static_cast<bool>(utf8) == ValidUTF8(before_nul));
  if (utf8) Require(NSStringToString(utf8) == before_nul);

  Ref<NSString> whole = Ref<NSString>::adopt(StringToCFString(text));
  if (whole) Require(CFStringToString(whole.get()) == text);

  Ref<NSString> roman = Ref<NSString>::adopt(MacRomanStringToCFString(text));
  Require(roman && roman->length() == static_cast<CFIndex>(before_nul.size()));
  const std::string back = CFStringToString(roman.get());
  Require(ValidUTF8(back));
  Ref<NSString> again = Ref<NSString>::adopt(StringToCFString(back));
  Require(again && again->units() == roman->units());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::MakeGLibWarningsFatal();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t first = data[0], second = data[1];
  const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
  CheckUTF8(text, first);
  CheckUTF16(text, first, second);
  CheckMacRoman(text, second);
  CheckApplicationConversions(text);
  return 0;
}
