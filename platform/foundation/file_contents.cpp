#include "foundation/file_contents.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::size_t kChunk = 64 * 1024;

FileContents Refused(std::string problem, int error = 0) {
  FileContents result;
  result.problem = std::move(problem);
  result.error = error;
  return result;
}

std::string TooLarge(std::size_t limit) {
  if (limit % (1024 * 1024) == 0) return "larger than " + std::to_string(limit >> 20) + " MiB";
  return "larger than " + std::to_string(limit) + " bytes";
}

}  // namespace

FileContents ReadFileContents(const std::string& path, std::size_t limit) {
  if (path.empty() || path.find('\0') != std::string::npos) return Refused("not a file name");
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return Refused(std::strerror(errno), errno);

  FileContents result;
  struct stat info;
  if (fstat(fd, &info) != 0) {
    result = Refused(std::strerror(errno), errno);
  } else if (!S_ISREG(info.st_mode)) {
    result = Refused("not a regular file");
  } else if (static_cast<std::uintmax_t>(info.st_size) > limit) {
    result = Refused(TooLarge(limit));
  } else {
    // Read to the end rather than trusting the size, which may change; a
    // short read is not the end (files under /proc give them), only 0 is.
    std::string& bytes = result.bytes;
    result.ok = true;
    for (;;) {
      const std::size_t used = bytes.size();
      if (used > limit) {
        result = Refused(TooLarge(limit));  // it grew past the limit while being read
        break;
      }
      bytes.resize(used + kChunk);
      ssize_t n;
      do {
        n = read(fd, bytes.data() + used, kChunk);
      } while (n < 0 && errno == EINTR);
      if (n < 0) {
        result = Refused(std::strerror(errno), errno);  // a part of a file is no file
        break;
      }
      bytes.resize(used + static_cast<std::size_t>(n));
      if (n == 0) break;
    }
  }
  close(fd);
  return result;
}
