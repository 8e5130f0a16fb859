/// @file
/// Strings as the window system keeps them: sequences of UTF-16 code units,
/// so a lone surrogate can exist and must be handled on the way out. The
/// CoreFoundation view (CFString) is the same object.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "api/api.h"
#include "foundation/object.h"
#include "foundation/ref.h"

/// One UTF-16 code unit.
using UniChar = char16_t;
/// A character encoding for the conversions between strings and bytes.
using CFStringEncoding = unsigned int;

/// Mac OS Roman, the platform's 8-bit encoding.
constexpr CFStringEncoding kCFStringEncodingMacRoman = 0;
/// ISO 8859-1 (Latin-1).
constexpr CFStringEncoding kCFStringEncodingISOLatin1 = 0x0201;
/// 7-bit ASCII.
constexpr CFStringEncoding kCFStringEncodingASCII = 0x0600;
/// UTF-8.
constexpr CFStringEncoding kCFStringEncodingUTF8 = 0x08000100;

/// An immutable string of UTF-16 code units.
class CAROMBLE_API NSString : public NSObject {
 public:
  /// The empty string.
  NSString() = default;
  /// The string of `units`, taken as they are (lone surrogates included).
  explicit NSString(std::u16string units) : units_(std::move(units)) {}
  const char* className() const override { return "NSString"; }

  /// An autoreleased string from NUL-terminated UTF-8 text, or null when the
  /// bytes are not valid UTF-8 (or `text` is null).
  static NSString* stringWithUTF8String(const char* text);
  /// A new string (reference count 1) from UTF-8 text; null when not valid.
  static NSString* create_with_utf8(const std::string& text);
  /// A new string (reference count 1) for a file's name or path given as its
  /// bytes, which are whatever the folder holds. UTF-8 bytes give the plain
  /// string; others give one whose characters show each byte that is not
  /// UTF-8 as U+FFFD and that keeps the bytes themselves (file_name_bytes), so
  /// the name turned back into a path names the same file.
  static NSString* create_with_file_name_bytes(std::string_view bytes);

  /// The string's UTF-16 code units.
  const std::u16string& units() const { return units_; }
  /// The number of UTF-16 code units.
  CFIndex length() const { return static_cast<CFIndex>(units_.size()); }
  /// The UTF-8 form; a lone surrogate becomes U+FFFD here. Exact conversions
  /// with a chosen loss byte go through CFStringGetBytes.
  std::string utf8() const;
  /// The bytes of a file's name that is not UTF-8 (create_with_file_name_bytes),
  /// or null for every other string.
  const std::string* file_name_bytes() const { return file_name_bytes_ ? &*file_name_bytes_ : nullptr; }
  /// Whether `other` has the same code units (and the same file name bytes,
  /// if any); false for null.
  bool isEqualToString(const NSString* other) const {
    return other && units_ == other->units_ && file_name_bytes_ == other->file_name_bytes_;
  }

 private:
  friend const char* CFStringGetCStringPtr(NSString*, CFStringEncoding);
  friend Ref<NSString> StringCopy(const NSString* s);
  std::u16string units_;
  std::optional<std::string> file_name_bytes_;
  std::string c_string_cache_;
  CFStringEncoding cache_encoding_ = ~0u;
  bool cache_valid_ = false;
};

/// A string of its own with the characters of `s` (an empty one for null),
/// and the bytes of the file name it stands for, when it keeps them, for
/// holders that keep a text as it was when it was set.
CAROMBLE_API Ref<NSString> StringCopy(const NSString* s);

/// The CoreFoundation view of NSString.
using CFStringRef = NSString*;
/// The CoreFoundation view of a string that may change; the same object.
using CFMutableStringRef = NSString*;

/// New string from NUL-terminated `text` in `encoding`; null when the bytes
/// are not valid in it. The caller releases it.
CAROMBLE_API CFStringRef CFStringCreateWithCString(CFAllocatorRef allocator, const char* text,
                                                   CFStringEncoding encoding);
/// New string from the `count` bytes at `bytes` in `encoding`; null when
/// they are not valid in it. The caller releases it.
CAROMBLE_API CFStringRef CFStringCreateWithBytes(CFAllocatorRef allocator, const UInt8* bytes,
                                                 CFIndex count, CFStringEncoding encoding,
                                                 bool isExternalRepresentation);
/// Number of UTF-16 code units; 0 for null.
CAROMBLE_API CFIndex CFStringGetLength(CFStringRef s);
/// The code unit at `index`; 0 for a null string or an index out of range.
CAROMBLE_API UniChar CFStringGetCharacterAtIndex(CFStringRef s, CFIndex index);
/// Converts the characters of `range` to `encoding` into `buffer` (or only
/// measures when `buffer` is null). Characters with no form in the encoding
/// become `lossByte`, or stop the conversion when it is 0. Returns the number
/// of characters converted and stores the bytes used in `usedBufLen`.
CAROMBLE_API CFIndex CFStringGetBytes(CFStringRef s, CFRange range, CFStringEncoding encoding,
                                      UInt8 lossByte, bool isExternalRepresentation, UInt8* buffer,
                                      CFIndex maxBufLen, CFIndex* usedBufLen);
/// The encoding of the platform's 8-bit texts: Mac OS Roman.
CAROMBLE_API CFStringEncoding CFStringGetSystemEncoding();
/// The string's bytes in `encoding` as a NUL-terminated text that lives as
/// long as the string, or null when some character has no form in it.
CAROMBLE_API const char* CFStringGetCStringPtr(CFStringRef s, CFStringEncoding encoding);
