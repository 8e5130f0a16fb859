/// @file
/// Conversions between the application's strings and the platform's string
/// objects, shared by every layer. Application strings are byte strings read
/// as UTF-8, except where Mac OS Roman is named.
#pragma once

#include <string>
#include <string_view>

#include "api/api.h"
#include "foundation/string.h"

/// The complete UTF-8 form of `s`; a character with no UTF-8 form (a lone
/// surrogate) becomes "^". A null string gives an empty one.
CAROMBLE_API std::string CFStringToString(CFStringRef s);
/// The same conversion as CFStringToString.
CAROMBLE_API std::string NSStringToString(NSString* s);
/// A string object from the bytes of `s` up to its first zero byte, read as
/// UTF-8; null when they are not valid UTF-8. Autoreleased: valid until the
/// current pool goes (the start of the next pass of the run loop).
CAROMBLE_API NSString* StringToNSString(const std::string& s);
/// A new string object from the bytes of `s` up to its first zero byte, read
/// as Mac OS Roman. The caller releases it (CFRelease).
CAROMBLE_API CFStringRef MacRomanStringToCFString(const std::string& s);
/// A new string object from every byte of `s` read as UTF-8; null when they
/// are not valid UTF-8. The caller releases it (CFRelease).
CAROMBLE_API CFStringRef StringToCFString(std::string_view s);
