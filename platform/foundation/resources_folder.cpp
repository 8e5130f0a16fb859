#include "foundation/resources_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/plain_text.h"
#include "foundation/ref.h"

namespace {

// Makes the folder at `path` the current directory, one name at a time from
// the root (or from the current directory for a relative path), so that no
// limit on the length of a whole path applies: the kernel refuses a path of
// PATH_MAX bytes or more in one call, however deep the folders really are.
// Returns 0 or the error of the step that failed; the current directory
// changes only when every step succeeded.
int EnterFolderByNames(const std::string& path) {
  int folder = open(path.starts_with('/') ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return errno;
  std::size_t start = 0;
  while (start < path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) {
      const std::string name = path.substr(start, end - start);
      const int next = openat(folder, name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
      const int error = errno;
      close(folder);
      if (next < 0) return error;
      folder = next;
    }
    start = end + 1;
  }
  const int entered = fchdir(folder);
  const int error = errno;
  close(folder);
  return entered == 0 ? 0 : error;
}

}  // namespace

void EnterResourcesFolder(CFBundleRef bundle) {
  const Ref<NSURL> url = adopt(CFBundleCopyResourcesDirectoryURL(bundle));
  if (!url) return;
  const std::string& path = url->path();
  const int error = EnterFolderByNames(path);
  if (error != 0) {
    std::fprintf(stderr, "cannot enter the resources folder %s: %s\n", PlainText(path).c_str(),
                 std::strerror(error));
    // What the program has written so far still reaches its reader.
    std::fflush(stdout);
    std::exit(kInputOutputErrorStatus);
  }
}
