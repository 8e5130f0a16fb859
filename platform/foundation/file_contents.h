// Reading a whole file of outside input into memory, with the guards every
// such reader needs: regular files only (a FIFO may block for ever and a
// device such as /dev/zero never ends), opened without blocking (so a FIFO
// without a writer is refused at once instead of hanging the open), and no
// more bytes than the reader's limit, checked before anything is read and
// again while reading.
#pragma once

#include <cstddef>
#include <string>

struct FileContents {
  bool ok = false;
  std::string bytes;    // the whole file, when ok
  std::string problem;  // why not, when not ok, e.g. "not a regular file"
  int error = 0;        // the system's error number, when that was the cause
};

// The contents of the file at `path`, or why there are none. A name with a
// NUL byte inside names no file.
FileContents ReadFileContents(const std::string& path, std::size_t limit);
