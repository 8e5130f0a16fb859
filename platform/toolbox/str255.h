/// @file
/// Length-prefixed strings: one length byte and at most 255 characters, the
/// string type of the toolbox and of the routines that keep its vocabulary.
#pragma once

#include <cstring>
#include <string>
#include <string_view>

/// A length-prefixed string of at most 255 characters.
struct Str255 {
  unsigned char bytes[256] = {0};  ///< bytes[0] is the length, the characters follow.

  /// The empty string.
  Str255() = default;
  /// The first 255 characters of `text`; longer texts are cut.
  Str255(std::string_view text) { assign(text); }  // NOLINT: converts like a literal
  /// The first 255 characters of NUL-terminated `text`; empty for null.
  Str255(const char* text) : Str255(std::string_view(text ? text : "")) {}  // NOLINT

  /// Replaces the string with the first 255 characters of `text`.
  void assign(std::string_view text) {
    std::size_t n = text.size() < 255 ? text.size() : 255;
    bytes[0] = static_cast<unsigned char>(n);
    std::memcpy(bytes + 1, text.data(), n);
  }
  /// The number of characters.
  std::size_t length() const { return bytes[0]; }
  /// The first character; length() of them follow.
  const unsigned char* chars() const { return bytes + 1; }
  /// The characters as a byte string.
  std::string str() const { return std::string(reinterpret_cast<const char*>(bytes + 1), bytes[0]); }
  /// Byte `i`: 0 is the length, 1 to length() the characters.
  unsigned char& operator[](std::size_t i) { return bytes[i]; }
  /// Byte `i`: 0 is the length, 1 to length() the characters.
  unsigned char operator[](std::size_t i) const { return bytes[i]; }
};

/// A length-prefixed string argument, passed by reference.
using ConstStr255Param = const Str255&;
