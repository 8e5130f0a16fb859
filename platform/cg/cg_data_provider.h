// Byte sources for the image decoders and PDF documents: over a file, read
// when the bytes are first needed, or over a data object, which the provider
// retains.
#pragma once

#include <cstddef>
#include <cstdint>

struct CGDataProvider;
using CGDataProviderRef = CGDataProvider*;

CGDataProviderRef CGDataProviderRetain(CGDataProviderRef provider);
void CGDataProviderRelease(CGDataProviderRef provider);
