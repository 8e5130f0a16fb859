#include "foundation/file_contents.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include "foundation/plain_text.h"
#include "handles/file_descriptor.h"

namespace {

// The first buffer for a file whose size is not known in advance (a stream,
// or a file under /proc that reports size 0); it doubles from there.
constexpr std::size_t kFirstChunk = 64 * 1024;

FileRead Refused(std::string problem, int error = 0) {
  FileRead result;
  result.problem = std::move(problem);
  result.error = error;
  return result;
}

FileRead SystemError() {
  const int error = errno;
  return Refused(std::strerror(error), error);
}

bool IsStream(mode_t mode) { return S_ISFIFO(mode) || S_ISSOCK(mode) || S_ISCHR(mode); }

// Makes `fd`, a stream the caller wants read, give blocking reads. A FIFO
// opened without blocking has not waited for its writer, and would read as
// ended before one comes: the poll waits until there are bytes or a writer
// has come and gone (which holds even when a short writer has already
// written everything and closed its end).
void PrepareStream(int fd, mode_t mode) {
  if (S_ISFIFO(mode)) {
    pollfd ready{fd, POLLIN, 0};
    while (poll(&ready, 1, -1) < 0 && errno == EINTR) {
    }
  }
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

template <class Bytes>
FileRead ReadInto(const std::string& path, std::size_t limit, FileAccept accept, Bytes& bytes) {
  bytes.clear();
  // A name with a NUL inside would open the file named by its first part.
  if (path.empty() || path.find('\0') != std::string::npos) return Refused("not a file name");
  const FileDescriptor fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd) return SystemError();

  struct stat info;
  if (fstat(fd.get(), &info) != 0) return SystemError();
  const bool regular = S_ISREG(info.st_mode);
  const bool stream = accept == FileAccept::kRegularFileOrStream && IsStream(info.st_mode);
  if (!regular && !stream) {
    return Refused(accept == FileAccept::kRegularFile ? "not a regular file"
                                                      : "not a regular file or a stream");
  }
  if (regular && static_cast<std::uintmax_t>(info.st_size) > limit) return Refused(LargerThan(limit));
  if (stream) PrepareStream(fd.get(), info.st_mode);

  // Never more than one byte past the limit is held: that byte is how a
  // file over the limit shows. A regular file gets the room its size says
  // at once; the size may still change, so the reading goes on to the end
  // either way. A short read is not the end (files under /proc give them),
  // only a read of 0 bytes is.
  const std::size_t room =
      limit == std::numeric_limits<std::size_t>::max() ? limit : limit + 1;
  std::size_t first = kFirstChunk;
  if (regular && info.st_size > 0) first = static_cast<std::size_t>(info.st_size) + 1;
  std::size_t used = 0;
  for (;;) {
    if (used == bytes.size()) {
      if (used == room) {
        bytes.clear();
        return Refused(LargerThan(limit));  // it grew past the limit, or never ends
      }
      bytes.resize(std::min(room, used == 0 ? first : std::max(used, kFirstChunk) * 2));
    }
    ssize_t n;
    do {
      n = read(fd.get(), bytes.data() + used, bytes.size() - used);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
      const FileRead failed = SystemError();
      bytes.clear();  // a part of a file is no file
      return failed;
    }
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  bytes.resize(used);
  FileRead result;
  result.ok = true;
  return result;
}

}  // namespace

std::string FileRead::message(const std::string& path) const {
  return PlainText(path) + ": " + problem;
}

std::string LargerThan(std::size_t limit) {
  if (limit > 0 && limit % (1024 * 1024) == 0) {
    return "larger than " + std::to_string(limit >> 20) + " MiB";
  }
  return "larger than " + std::to_string(limit) + " bytes";
}

FileRead ReadFileInto(const std::string& path, std::size_t limit, FileAccept accept,
                      std::string& bytes) {
  return ReadInto(path, limit, accept, bytes);
}

FileRead ReadFileInto(const std::string& path, std::size_t limit, FileAccept accept,
                      std::vector<std::uint8_t>& bytes) {
  return ReadInto(path, limit, accept, bytes);
}

FileContents ReadFileContents(const std::string& path, std::size_t limit, FileAccept accept) {
  FileContents contents;
  static_cast<FileRead&>(contents) = ReadInto(path, limit, accept, contents.bytes);
  return contents;
}
