#include "working_directory.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

namespace fuzz {

KeepWorkingDirectory::KeepWorkingDirectory()
    : directory_(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}

KeepWorkingDirectory::~KeepWorkingDirectory() {
  if (directory_ < 0) return;
  // Going on in another directory would read the rest of the corpus from
  // the wrong place: a failure here ends the run.
  if (fchdir(directory_) != 0) std::abort();
  close(directory_);
}

}  // namespace fuzz
