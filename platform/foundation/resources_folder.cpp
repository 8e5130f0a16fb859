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
#include "handles/file_descriptor.h"

namespace {

// Makes the folder at `path` the current directory, one name at a time from
// the root (or from the current directory for a relative path), so that no
// limit on the length of a whole path applies: the kernel refuses a path of
// PATH_MAX bytes or more in one call, however deep the folders really are.
// Returns 0 or the error of the step that failed; the current directory
// changes only when every step succeeded.
int EnterFolderByNames(const std::string& path) {
  FileDescriptor folder(open(path.starts_with('/') ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!folder) return errno;
  std::size_t start = 0;
  while (start < path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) {
      const std::string name = path.substr(start, end - start);
      FileDescriptor next(openat(folder.get(), name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
      if (!next) return errno;
      folder = std::move(next);
    }
    start = end + 1;
  }
  return fchdir(folder.get()) == 0 ? 0 : errno;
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
