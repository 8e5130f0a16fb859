#include <cerrno>
#include <cstddef>
#include <cstdint>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "cg/decode_limits.h"
#include "pict/read_data_file.h"

namespace {

constexpr std::size_t kChunk = 1024;

// Closes the descriptor on every way out of ReadDataFile.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

ByteArray ReadDataFile(const std::string& path) {
  ByteArray result;
  // A name with a NUL inside would open the file named by its first part.
  if (path.empty() || path.find('\0') != std::string::npos) return result;

  // Non-blocking, so that opening a FIFO without a writer returns at once
  // instead of waiting for one; it is refused just below anyway. For a
  // regular file the flag changes nothing.
  FileDescriptor fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
  if (fd.get() < 0) return result;

  // Only regular files have an end: a FIFO may block for ever and a device
  // such as /dev/zero never ends.
  struct stat info;
  if (fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return result;
  // The whole file is held in memory: one beyond what the decoders accept
  // is refused before any of it is read.
  if (static_cast<std::uintmax_t>(info.st_size) > cg::kMaxFileBytes) return result;

  // Read in chunks into the tail until the end of the file. A short read is
  // not the end (files under /proc give them); only a read of 0 bytes is.
  for (;;) {
    std::size_t used = result.size();
    if (used > cg::kMaxFileBytes) return {};  // it grew past the limit while being read
    result.resize(used + kChunk);
    ssize_t n;
    do {
      n = read(fd.get(), result.data() + used, kChunk);
    } while (n < 0 && errno == EINTR);
    if (n < 0) return {};  // A partial file is no file.
    result.resize(used + static_cast<std::size_t>(n));
    if (n == 0) break;
  }
  return result;
}
