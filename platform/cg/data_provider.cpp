#include "cg/cg_data_provider.h"
#include "cg/ref_counted.h"

struct CGDataProvider : cg::RefCounted {};

CGDataProviderRef CGDataProviderRetain(CGDataProviderRef provider) {
  if (provider) provider->retain();
  return provider;
}

void CGDataProviderRelease(CGDataProviderRef provider) {
  if (provider) provider->release();
}
