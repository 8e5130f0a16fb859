// Byte sources for the image decoders and PDF documents: over a file, read
// when the bytes are needed, or over a data object, which the provider
// retains.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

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

namespace cg {

// Why the last image or document made from `provider` failed: its file
// could not be read ("not a regular file", "larger than 256 MiB") or its
// bytes were no image of the kind asked for ("not a PNG image"). Empty when
// the last one was made.
std::string ProviderProblem(CGDataProviderRef provider);

}  // namespace cg
