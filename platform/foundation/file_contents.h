// Reading a whole file of outside input into memory, with the guards every
// such reader needs. The file is opened without blocking, so a FIFO without
// a writer or a device is refused at once instead of hanging the open; only
// what the caller accepts is read (regular files, or also streams such as a
// pipe or a terminal where reading one is the point); and no more bytes than
// the caller's limit are held, checked before anything is read and again
// while reading. Every refusal comes with a short reason that names the
// limit where the limit was the cause.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What a reader accepts besides a regular file.
enum class FileAccept {
  kRegularFile,  // only regular files (pictures, property lists, nibs, icons)
  // Regular files, FIFOs, sockets and character devices (a script from a
  // pipe, /dev/stdin or a terminal). A stream is read with blocking reads
  // until its end, and a FIFO waits for its writer's first bytes: reading
  // it is the job.
  kRegularFileOrStream,
};

// How a read went.
struct FileRead {
  bool ok = false;
  std::string problem;  // why not, when not ok, e.g. "not a regular file"
  int error = 0;        // the system's error number, when that was the cause

  // The one line a caller prints about a file that was refused: the path
  // made safe to print (PlainText), a colon and the problem.
  std::string message(const std::string& path) const;
};

struct FileContents : FileRead {
  std::string bytes;  // the whole file, when ok
};

// The contents of the file at `path`, or why there are none. A name with a
// NUL byte inside names no file.
FileContents ReadFileContents(const std::string& path, std::size_t limit,
                              FileAccept accept = FileAccept::kRegularFile);

// The same read into a buffer of the caller's type, for readers that hand
// the bytes on without a copy. `bytes` holds the whole file when the read
// is ok and is empty otherwise.
FileRead ReadFileInto(const std::string& path, std::size_t limit, FileAccept accept,
                      std::string& bytes);
FileRead ReadFileInto(const std::string& path, std::size_t limit, FileAccept accept,
                      std::vector<std::uint8_t>& bytes);

// "larger than N MiB" (or "larger than N bytes" for a limit that is no
// whole number of MiB): the problem of a file over `limit`.
std::string LargerThan(std::size_t limit);
