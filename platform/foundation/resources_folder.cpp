#include "foundation/resources_folder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/ref.h"

void EnterResourcesFolder(CFBundleRef bundle) {
  const Ref<NSURL> url = adopt(CFBundleCopyResourcesDirectoryURL(bundle));
  if (!url) return;
  // At most 1023 bytes of path and its terminating zero.
  char path[1024];
  if (!CFURLGetFileSystemRepresentation(url.get(), true, reinterpret_cast<UInt8*>(path),
                                        sizeof path)) {
    return;
  }
  if (chdir(path) != 0) {
    std::fprintf(stderr, "cannot enter the resources folder %s: %s\n", path,
                 std::strerror(errno));
    // What the program has written so far still reaches its reader.
    std::fflush(stdout);
    std::exit(kInputOutputErrorStatus);
  }
}
