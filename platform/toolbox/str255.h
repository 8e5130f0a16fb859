// Length-prefixed strings: one length byte and at most 255 characters, the
// string type of the toolbox and of the routines that keep its vocabulary.
#pragma once

#include <cstring>
#include <string>
#include <string_view>

struct Str255 {
  unsigned char bytes[256] = {0};  // bytes[0] is the length

  Str255() = default;
  // Longer texts are cut to 255 characters.
  Str255(std::string_view text) { assign(text); }  // NOLINT: converts like a literal
  Str255(const char* text) : Str255(std::string_view(text ? text : "")) {}  // NOLINT

  void assign(std::string_view text) {
    std::size_t n = text.size() < 255 ? text.size() : 255;
    bytes[0] = static_cast<unsigned char>(n);
    std::memcpy(bytes + 1, text.data(), n);
  }
  std::size_t length() const { return bytes[0]; }
  const unsigned char* chars() const { return bytes + 1; }
  std::string str() const { return std::string(reinterpret_cast<const char*>(bytes + 1), bytes[0]); }
  unsigned char& operator[](std::size_t i) { return bytes[i]; }
  unsigned char operator[](std::size_t i) const { return bytes[i]; }
};

using ConstStr255Param = const Str255&;
