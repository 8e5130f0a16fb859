#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/bundle.h"
#include "foundation/ref.h"
#include "pict/pictures.h"

void Home() {
  const Ref<NSURL> url = adopt(CFBundleCopyResourcesDirectoryURL(CFBundleGetMainBundle()));
  if (!url) return;
  // At most 1023 bytes of path and its terminating zero.
  char path[1024];
  if (!CFURLGetFileSystemRepresentation(url.get(), true, reinterpret_cast<UInt8*>(path),
                                        sizeof path)) {
    return;
  }
  if (chdir(path) != 0) {
    // Relative names would be read from wherever the process happens to
    // be: the program stops instead, as the run-time does on a failed
    // change of directory.
    std::fprintf(stderr, "Input/output error: cannot change directory to %s: %s\n", path,
                 std::strerror(errno));
    std::exit(EXIT_FAILURE);
  }
}
