// Byte sources for the image decoders and PDF documents: over a file, read
// when the bytes are needed, or over a data object, which the provider
// retains.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/data.h"
#include "foundation/url.h"

struct CGDataProvider;
using CGDataProviderRef = CGDataProvider*;

// A provider reading the file of `url`, or none without a URL. A file that
// is missing or unreadable shows when the bytes are needed: the decoder then
// gives none. The caller releases the provider.
CGDataProviderRef CGDataProviderCreateWithURL(CFURLRef url);
// A provider over `data`, which it retains; none without data. The caller
// releases the provider.
CGDataProviderRef CGDataProviderCreateWithCFData(CFDataRef data);
CGDataProviderRef CGDataProviderRetain(CGDataProviderRef provider);
void CGDataProviderRelease(CGDataProviderRef provider);
