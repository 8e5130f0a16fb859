// Data providers over files and data objects.
#include <string>

#include "cg/cg_data_provider.h"
#include "cg/data_provider_internal.h"
#include "decoders/decode_limits.h"
#include "foundation/file_contents.h"
#include "foundation/object.h"
#include "foundation/ref.h"

// Has either `data` or `path` set, by whichever create function made it; ProviderBytes looks at
// `data` first and falls back to the path.
struct CGDataProvider : NSObject {
  Ref<NSData> data;
  std::string path;     // when over a file
  std::string problem;  // why the last image or document made from it failed
};
// Does not touch the file, so a path that cannot be read still gives a provider; the failure shows
// up in ProviderBytes.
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

// For a file, `*bytes` points into `storage` and goes stale once the caller resizes or destroys
// it.
bool cg::ProviderBytes(CGDataProviderRef provider, std::vector<std::uint8_t>& storage,
                       const std::uint8_t** bytes, std::size_t* length) {
  *bytes = nullptr;
  *length = 0;
  if (!provider) return false;
  // Drops the reason left by an earlier attempt, so that a success now does not report it.
  provider->problem.clear();
  if (provider->data) {
    *bytes = provider->data->bytes();
    *length = static_cast<std::size_t>(provider->data->length());
    return true;
  }
  // Nothing is cached: each call reads the file again.
  const FileRead read =
      ReadFileInto(provider->path, decoders::kMaxFileBytes, FileAccept::kRegularFile, storage);
  if (!read.ok) {
    provider->problem = read.problem;
    return false;
  }
  *bytes = storage.data();
  *length = storage.size();
  return true;
}

void cg::SetProviderProblem(CGDataProviderRef provider, std::string problem) {
  if (provider) provider->problem = std::move(problem);
}

// A null provider has nowhere to keep a reason, hence the fixed text.
std::string cg::ProviderProblem(CGDataProviderRef provider) {
  if (!provider) return "no data";
  return provider->problem;
}
