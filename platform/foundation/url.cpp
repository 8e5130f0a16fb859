/*
 * The creators here refuse empty input and then go through the NSURL constructor, where Absolute
 * normalises the path once, so the readers at the end can hand out the stored bytes without
 * reworking them.
 */
#include "foundation/url.h"

#include <unistd.h>

#include <cstring>
#include <memory>

namespace {

// With "/home" as current directory, "a/b//" becomes "/home/a/b"; "." and ".." components are
// kept, and "/" survives because stripping stops at one character.
std::string Absolute(const std::string& given) {
  std::string path = given;
  if (!path.empty() && path.front() != '/') {
    // Given a null buffer, getcwd allocates the result with malloc, hence free as the deleter.
    std::unique_ptr<char, decltype(&free)> cwd(getcwd(nullptr, 0), &free);
    if (cwd) {
      std::string base(cwd.get());
      base += '/';
      base += path;
      path = std::move(base);
    }
  }
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

NSURL::NSURL(std::string path, bool isDirectory)
    : path_(Absolute(path)), directory_(isDirectory) {}

NSURL* NSURL::fileURLWithPath(const std::string& path, bool isDirectory) {
  if (path.empty()) return nullptr;
  return autoreleased(new NSURL(path, isDirectory));
}

CFURLRef CFURLCreateWithFileSystemPath(CFAllocatorRef, CFStringRef path, CFURLPathStyle style,
                                       bool isDirectory) {
  if (!path || style != kCFURLPOSIXPathStyle || path->length() == 0) return nullptr;
  // A path made from a file name that is not UTF-8 goes back to its bytes.
  if (const std::string* bytes = path->file_name_bytes()) return new NSURL(*bytes, isDirectory);
  // Reached only without kept bytes; a lone surrogate becomes U+FFFD in the path.
  return new NSURL(path->utf8(), isDirectory);
}

CFURLRef CFURLCreateFromFileSystemRepresentation(CFAllocatorRef, const UInt8* buffer,
                                                 CFIndex bufLen, bool isDirectory) {
  if (!buffer || bufLen <= 0) return nullptr;
  // The explicit length means the buffer needs no terminating NUL.
  return new NSURL(std::string(reinterpret_cast<const char*>(buffer),
                               static_cast<std::size_t>(bufLen)),
                   isDirectory);
}

CFStringRef CFURLCopyFileSystemPath(CFURLRef url, CFURLPathStyle) {
  if (!url) return nullptr;
  return NSString::create_with_utf8(url->path());
}

bool CFURLGetFileSystemRepresentation(CFURLRef url, bool, UInt8* buffer, CFIndex maxBufLen) {
  if (!url || !buffer) return false;
  const std::string& path = url->path();
  // The extra one is the NUL: "/tmp" needs maxBufLen of at least 5.
  if (static_cast<CFIndex>(path.size()) + 1 > maxBufLen) return false;
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  return true;
}
