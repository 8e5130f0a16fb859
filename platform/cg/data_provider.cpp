// Data providers over files and data objects.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "cg/cg_data_provider.h"
#include "cg/data_provider_internal.h"
#include "cg/decode_limits.h"
#include "foundation/object.h"
#include "foundation/ref.h"

struct CGDataProvider : NSObject {
  Ref<NSData> data;
  std::string path;  // when over a file
};

namespace {

bool ReadFile(const std::string& path, std::vector<std::uint8_t>& out) {
  // Non-blocking, so that a FIFO without a writer is refused below instead
  // of blocking the open for ever; a regular file reads the same either way.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return false;
  struct stat st;
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
            static_cast<std::size_t>(st.st_size) <= cg::kMaxFileBytes;
  out.clear();
  if (ok) {
    // Read to the end rather than trusting the size, which may change.
    std::uint8_t buffer[65536];
    for (;;) {
      ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        ok = false;
        break;
      }
      if (n == 0) break;
      if (out.size() + static_cast<std::size_t>(n) > cg::kMaxFileBytes) {
        ok = false;
        break;
      }
      out.insert(out.end(), buffer, buffer + n);
    }
  }
  ::close(fd);
  return ok;
}

}  // namespace

CGDataProviderRef CGDataProviderCreateWithURL(CFURLRef url) {
  if (!url || url->path().empty()) return nullptr;
  auto* provider = new CGDataProvider;
  provider->path = url->path();
  return provider;
}

CGDataProviderRef CGDataProviderCreateWithCFData(CFDataRef data) {
  if (!data) return nullptr;
  auto* provider = new CGDataProvider;
  provider->data = retained(data);
  return provider;
}

CGDataProviderRef CGDataProviderRetain(CGDataProviderRef provider) {
  if (provider) provider->retain();
  return provider;
}

void CGDataProviderRelease(CGDataProviderRef provider) {
  if (provider) provider->release();
}

bool cg::ProviderBytes(CGDataProviderRef provider, std::vector<std::uint8_t>& storage,
                       const std::uint8_t** bytes, std::size_t* length) {
  *bytes = nullptr;
  *length = 0;
  if (!provider) return false;
  if (provider->data) {
    *bytes = provider->data->bytes();
    *length = static_cast<std::size_t>(provider->data->length());
    return true;
  }
  if (!ReadFile(provider->path, storage)) return false;
  *bytes = storage.data();
  *length = storage.size();
  return true;
}
