/*
 * Turns encoded bytes into the UTF-16 code units an NSString holds, and turns those units back
 * into bytes. Incoming text goes through Decode or straight to Utf8ToUnits, and a string object is
 * made only once the units are complete. Going out, utf8() does its own conversion, while
 * CFStringGetBytes encodes character by character, and CFStringGetCStringPtr runs it twice to fill
 * a cache inside the string. The single-byte encodings share tables that are built on first use
 * and then kept.
 */
#include "foundation/string.h"

#include <glib.h>

#include <array>
#include <cstring>
#include <optional>
#include <unordered_map>

#include "foundation/mac_roman.h"
#include "handles/glib_handles.h"

namespace {

// Lies above U+10FFFF, so it cannot be mistaken for a real character.
constexpr char32_t kNoCharacter = 0xFFFFFFFF;

// The 256 characters of a single-byte encoding, made once: Mac OS Roman's
// from our own table, the others from the system's converter. Bytes the
// converter rejects map to kNoCharacter.
struct SingleByteTable {
  std::array<char32_t, 256> to_unicode{};
  // The inverse of to_unicode. Rejected bytes have no entry, so a failed lookup means the
  // character has no form in the encoding.
  std::unordered_map<char32_t, UInt8> from_unicode;
};

// Null means there is no single-byte table, which makes Decode and Encode fail. Both deal with
// UTF-8 before they get this far.
const char* CharsetName(CFStringEncoding encoding) {
  switch (encoding) {
    case kCFStringEncodingMacRoman: return "MACINTOSH";
    case kCFStringEncodingISOLatin1: return "ISO-8859-1";
    case kCFStringEncodingASCII: return "ASCII";
    default: return nullptr;
  }
}

const SingleByteTable* SingleByteTableFor(CFStringEncoding encoding) {
  static std::unordered_map<CFStringEncoding, SingleByteTable> tables;
  const char* charset = CharsetName(encoding);
  if (!charset) return nullptr;
  // References to elements of an unordered_map survive rehashing, so a pointer returned earlier
  // stays good when another encoding adds its table.
  auto [it, inserted] = tables.try_emplace(encoding);
  SingleByteTable& table = it->second;
  if (!inserted) return &table;
  for (int b = 0; b < 256; ++b) {
    char32_t c = kNoCharacter;
    if (encoding == kCFStringEncodingMacRoman) {
      // Our own table: the system's converter maps two of its bytes to
      // characters other than those Mac OS Roman defines.
      c = MacRomanToUnicode(static_cast<std::uint8_t>(b));
    } else {
      char byte = static_cast<char>(b);
      gsize written = 0;
      GlibString utf8(g_convert(&byte, 1, "UTF-8", charset, nullptr, &written, nullptr));
      // Success is judged by the length written, because byte 0 converts to a single zero byte,
      // which would look like empty text. A rejected byte, such as 0x80 in ASCII, gives null and
      // leaves kNoCharacter.
      if (utf8 && written > 0) c = g_utf8_get_char(utf8.get());
    }
    table.to_unicode[b] = c;
    if (c != kNoCharacter) table.from_unicode.emplace(c, static_cast<UInt8>(b));
  }
  return &table;
}

// Characters beyond U+FFFF become a surrogate pair: U+1F600 less 0x10000 is 0xF600, whose upper
// bits 0x3D give 0xD83D and whose low ten bits 0x200 give 0xDE00.
void AppendUtf16(std::u16string& out, char32_t c) {
  if (c >= 0x10000) {
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
  } else {
    out.push_back(static_cast<char16_t>(c));
  }
}

std::optional<std::u16string> Utf8ToUnits(const char* bytes, CFIndex count) {
  // The whole text is checked first, because g_utf8_get_char and g_utf8_next_char need valid
  // input. With an explicit length, a zero byte also counts as invalid.
  if (!g_utf8_validate(bytes, count, nullptr)) return std::nullopt;
  std::u16string units;
  for (const char* p = bytes; p < bytes + count; p = g_utf8_next_char(p)) {
    AppendUtf16(units, g_utf8_get_char(p));
  }
  return units;
}

std::optional<std::u16string> Decode(const UInt8* bytes, CFIndex count,
                                     CFStringEncoding encoding) {
  // A negative count must not reach g_utf8_validate, which would take it to mean zero-terminated
  // text. Null with a count of 0 passes as empty text.
  if (count < 0 || (!bytes && count > 0)) return std::nullopt;
  if (encoding == kCFStringEncodingUTF8) {
    return Utf8ToUnits(reinterpret_cast<const char*>(bytes), count);
  }
  const SingleByteTable* table = SingleByteTableFor(encoding);
  if (!table) return std::nullopt;
  std::u16string units;
  for (CFIndex i = 0; i < count; ++i) {
    char32_t c = table->to_unicode[bytes[i]];
    // One unmapped byte fails the whole text; no partial string is returned.
    if (c == kNoCharacter) return std::nullopt;
    AppendUtf16(units, c);
  }
  return units;
}

// Encodes one character; returns the number of bytes, 0 when it has no form.
int Encode(char32_t c, CFStringEncoding encoding, UInt8 out[4]) {
  if (encoding == kCFStringEncodingUTF8) {
    // g_unichar_to_utf8 does not check for surrogates and would produce three bytes that are not
    // valid UTF-8.
    if (c >= 0xD800 && c <= 0xDFFF) return 0;  // a lone surrogate
    return g_unichar_to_utf8(c, reinterpret_cast<gchar*>(out));
  }
  const SingleByteTable* table = SingleByteTableFor(encoding);
  if (!table) return 0;
  auto it = table->from_unicode.find(c);
  if (it == table->from_unicode.end()) return 0;
  out[0] = it->second;
  return 1;
}

}  // namespace

NSString* NSString::stringWithUTF8String(const char* text) {
  if (!text) return nullptr;
  return autoreleased(create_with_utf8(text));
}

NSString* NSString::create_with_utf8(const std::string& text) {
  auto units = Utf8ToUnits(text.data(), static_cast<CFIndex>(text.size()));
  if (!units) return nullptr;
  return new NSString(std::move(*units));
}

// Accepts any bytes. Where they are not valid UTF-8, the units are only a readable form and
// file_name_bytes_ keeps the exact name: the bytes 61 FF 62 read as a, U+FFFD, b, with all three
// bytes kept beside them.
NSString* NSString::create_with_file_name_bytes(std::string_view bytes) {
  const char* end = nullptr;
  if (g_utf8_validate(bytes.data(), static_cast<gssize>(bytes.size()), &end)) {
    return new NSString(*Utf8ToUnits(bytes.data(), static_cast<CFIndex>(bytes.size())));
  }
  std::u16string units;
  const char* p = bytes.data();
  const char* const stop = bytes.data() + bytes.size();
  while (p < stop) {
    // `end` stops at the first bad byte, so the valid run before it is copied as it is.
    g_utf8_validate(p, stop - p, &end);
    for (const char* c = p; c < end; c = g_utf8_next_char(c)) AppendUtf16(units, g_utf8_get_char(c));
    if (end == stop) break;
    // A byte that starts no character, a NUL among them, is shown as the
    // replacement character.
    units.push_back(u'\uFFFD');
    // Skipping exactly one byte keeps the loop moving and lets valid text right after it be found.
    // A character cut short after two bytes, E2 82, therefore shows as two replacement characters.
    p = end + 1;
  }
  auto* s = new NSString(std::move(units));
  s->file_name_bytes_ = std::string(bytes);
  return s;
}

std::string NSString::utf8() const {
  std::string out;
  for (size_t i = 0; i < units_.size(); ++i) {
    char32_t c = units_[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units_.size() && units_[i + 1] >= 0xDC00 &&
        units_[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (units_[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      // A surrogate without its partner becomes U+FFFD, so the result stays valid UTF-8.
      // CFStringGetBytes treats the same unit as having no form.
      c = 0xFFFD;
    }
    gchar buf[6];
    out.append(buf, g_unichar_to_utf8(c, buf));
  }
  return out;
}

Ref<NSString> StringCopy(const NSString* s) {
  Ref<NSString> copy = adopt(s ? new NSString(s->units()) : new NSString());
  // The units alone cannot give back a file name that was not valid UTF-8, so its original bytes
  // are copied too. The cached C string is not.
  if (s) copy->file_name_bytes_ = s->file_name_bytes_;
  return copy;
}

CFStringRef CFStringCreateWithCString(CFAllocatorRef, const char* text,
                                      CFStringEncoding encoding) {
  if (!text) return nullptr;
  auto units = Decode(reinterpret_cast<const UInt8*>(text),
                      static_cast<CFIndex>(std::strlen(text)), encoding);
  return units ? new NSString(std::move(*units)) : nullptr;
}

// In a single-byte encoding a zero byte within `count` becomes a character; in UTF-8 it makes the
// call return null.
CFStringRef CFStringCreateWithBytes(CFAllocatorRef, const UInt8* bytes, CFIndex count,
                                    CFStringEncoding encoding, bool) {
  auto units = Decode(bytes, count, encoding);
  return units ? new NSString(std::move(*units)) : nullptr;
}

CFIndex CFStringGetLength(CFStringRef s) { return s ? s->length() : 0; }

UniChar CFStringGetCharacterAtIndex(CFStringRef s, CFIndex index) {
  if (!s || index < 0 || index >= s->length()) return 0;
  return s->units()[index];
}

// Returns the number of UTF-16 units converted, while `usedBufLen` receives the number of bytes. A
// null `buffer` only measures, and `maxBufLen` is then ignored. Conversion stops early at a
// character with no form when `lossByte` is 0, or at one that does not fit.
CFIndex CFStringGetBytes(CFStringRef s, CFRange range, CFStringEncoding encoding,
                         UInt8 lossByte, bool, UInt8* buffer, CFIndex maxBufLen,
                         CFIndex* usedBufLen) {
  CFIndex used = 0;
  CFIndex converted = 0;
  if (s && range.location >= 0 && range.length >= 0 &&
      range.location + range.length <= s->length()) {
    const std::u16string& units = s->units();
    CFIndex end = range.location + range.length;
    for (CFIndex i = range.location; i < end;) {
      char32_t c = units[i];
      CFIndex width = 1;
      // The partner must lie inside the range too; a pair cut by the range's end counts as a lone
      // surrogate.
      if (c >= 0xD800 && c <= 0xDBFF && i + 1 < end && units[i + 1] >= 0xDC00 &&
          units[i + 1] <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
        width = 2;
      }
      UInt8 bytes[4];
      int n = Encode(c, encoding, bytes);
      if (n == 0) {
        if (lossByte == 0) break;
        // One loss byte stands for the whole character, even one that takes two units.
        bytes[0] = lossByte;
        n = 1;
      }
      if (buffer) {
        // Checked before copying, so a character is never split: with two bytes left, a three-byte
        // character ends the conversion.
        if (used + n > maxBufLen) break;
        std::memcpy(buffer + used, bytes, n);
      }
      used += n;
      converted += width;
      i += width;
    }
  }
  if (usedBufLen) *usedBufLen = used;
  return converted;
}

CFStringEncoding CFStringGetSystemEncoding() { return kCFStringEncodingMacRoman; }

// The string owns the returned text and caches one encoding at a time, so asking for another
// encoding may invalidate an earlier pointer.
const char* CFStringGetCStringPtr(CFStringRef s, CFStringEncoding encoding) {
  if (!s) return nullptr;
  if (!s->cache_valid_ || s->cache_encoding_ != encoding) {
    CFRange all = CFRangeMake(0, s->length());
    CFIndex needed = 0;
    // The first pass measures. With no loss byte it stops at a character that has no form, so a
    // count short of the length means null: "é" in ASCII converts 0 of 1 units.
    if (CFStringGetBytes(s, all, encoding, 0, false, nullptr, 0, &needed) != s->length()) {
      return nullptr;
    }
    s->c_string_cache_.assign(static_cast<size_t>(needed), '\0');
    CFStringGetBytes(s, all, encoding, 0, false,
                     reinterpret_cast<UInt8*>(s->c_string_cache_.data()), needed, nullptr);
    s->cache_encoding_ = encoding;
    s->cache_valid_ = true;
  }
  return s->c_string_cache_.c_str();
}
