/// @file
/// File URLs: an absolute POSIX path and whether it names a directory.
/// Only file URLs exist on this platform; relative paths are made absolute
/// against the current directory when the URL is created.
#pragma once

#include <string>

#include "api/api.h"
#include "foundation/string.h"

/// A file URL: an absolute path and whether it names a directory.
class CAROMBLE_API NSURL : public NSObject {
 public:
  /// The URL of `path`, made absolute against the current directory.
  NSURL(std::string path, bool isDirectory);
  const char* className() const override { return "NSURL"; }

  /// An autoreleased file URL for `path`, or null for an empty path.
  static NSURL* fileURLWithPath(const std::string& path, bool isDirectory);

  /// The absolute path, without a trailing slash (except for "/" itself).
  const std::string& path() const { return path_; }
  /// Whether the URL names a directory, as said when it was made.
  bool is_directory() const { return directory_; }

 private:
  std::string path_;
  bool directory_;
};

/// The CoreFoundation view of NSURL.
using CFURLRef = NSURL*;
/// How a path is written; only the POSIX style exists.
using CFURLPathStyle = int;
/// Paths with slashes between names.
constexpr CFURLPathStyle kCFURLPOSIXPathStyle = 0;

/// A new file URL (the caller releases it), or null when `path` is null, empty
/// or not in the POSIX style. A string made from a file name's bytes
/// (NSString::create_with_file_name_bytes) gives the URL of those bytes.
CAROMBLE_API CFURLRef CFURLCreateWithFileSystemPath(CFAllocatorRef allocator, CFStringRef path,
                                                    CFURLPathStyle style, bool isDirectory);
/// A new file URL (the caller releases it) for the path made of the `bufLen`
/// bytes at `buffer`, taken as they are: a file's name is whatever bytes its
/// folder holds, UTF-8 or not. Null when there are no bytes.
CAROMBLE_API CFURLRef CFURLCreateFromFileSystemRepresentation(CFAllocatorRef allocator,
                                                              const UInt8* buffer, CFIndex bufLen,
                                                              bool isDirectory);
/// The URL's path as a new string, without a trailing slash; the caller
/// releases it. Null when the path is not UTF-8 (the URL's bytes are then only
/// had through CFURLGetFileSystemRepresentation).
CAROMBLE_API CFStringRef CFURLCopyFileSystemPath(CFURLRef url, CFURLPathStyle style);
/// Writes the URL's absolute path, NUL-terminated, into `buffer` of `maxBufLen`
/// bytes. False, with nothing promised in the buffer, when it does not fit.
CAROMBLE_API bool CFURLGetFileSystemRepresentation(CFURLRef url, bool resolveAgainstBase,
                                                   UInt8* buffer, CFIndex maxBufLen);
