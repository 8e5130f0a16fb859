#include "scratch_file.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>

namespace fuzz {

namespace {

const std::string& ScratchFolder() {
  static const std::string folder = [] {
    char pattern[] = "/tmp/caromble-fuzz-XXXXXX";
    return std::string(mkdtemp(pattern) ? pattern : "/tmp");
  }();
  return folder;
}

}  // namespace

std::string WriteScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
  const std::string path = ScratchFolder() + "/" + name;
  // A new file each time: rewriting a truncated one makes some file systems
  // (ext4) flush it to disk on close, which would make each run wait.
  unlink(path.c_str());
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return {};
  const bool written = std::fwrite(data, 1, size, file) == size;
  if (std::fclose(file) != 0 || !written) return {};
  return path;
}

}  // namespace fuzz
