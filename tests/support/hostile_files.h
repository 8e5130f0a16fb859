// Files that every reader of outside input must refuse at once, made in a
// test's own folder: a FIFO without a writer (opening it for reading would
// block for ever), a link to /dev/zero (never ends), a folder, and a sparse
// file one MiB past the reader's limit (takes no disk, but reading it whole
// would take the memory). Header-only.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <string>
#include <vector>

struct HostileFile {
  std::string path;
  std::string problem;  // what the reader says about it
};

inline std::vector<HostileFile> MakeHostileFiles(const std::string& dir, const std::string& name,
                                                 std::size_t limit) {
  std::vector<HostileFile> files;
  const std::string fifo = dir + "/fifo-" + name;
  if (mkfifo(fifo.c_str(), 0600) == 0) files.push_back({fifo, "not a regular file"});
  const std::string zero = dir + "/zero-" + name;
  if (symlink("/dev/zero", zero.c_str()) == 0) files.push_back({zero, "not a regular file"});
  const std::string folder = dir + "/folder-" + name;
  if (mkdir(folder.c_str(), 0700) == 0) files.push_back({folder, "not a regular file"});
  const std::string big = dir + "/big-" + name;
  const int fd = open(big.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd >= 0) {
    if (ftruncate(fd, static_cast<off_t>(limit + (std::size_t{1} << 20))) == 0) {
      files.push_back({big, "larger than " + std::to_string(limit >> 20) + " MiB"});
    }
    close(fd);
  }
  return files;
}
