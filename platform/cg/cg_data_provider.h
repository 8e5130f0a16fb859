/// @file
/// Byte sources for the image decoders and PDF documents: over a file, read
/// when the bytes are needed, or over a data object, which the provider
/// retains.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "api/api.h"
#include "foundation/data.h"
#include "foundation/url.h"

struct CGDataProvider;
/// A byte source, counted; opaque outside this library.
using CGDataProviderRef = CGDataProvider*;

/// A provider reading the file of `url`, or none without a URL. A file that
/// is missing or unreadable shows when the bytes are needed: the decoder then
/// gives none. The caller releases the provider.
CAROMBLE_API CGDataProviderRef CGDataProviderCreateWithURL(CFURLRef url);
/// A provider over `data`, which it retains; none without data. The caller
/// releases the provider.
CAROMBLE_API CGDataProviderRef CGDataProviderCreateWithCFData(CFDataRef data);
/// Takes one more reference to `provider` and returns it; null is passed
/// through.
CAROMBLE_API CGDataProviderRef CGDataProviderRetain(CGDataProviderRef provider);
/// Gives back one reference to `provider`; null is ignored.
CAROMBLE_API void CGDataProviderRelease(CGDataProviderRef provider);

/// The 2D context's own additions to the system's interface.
namespace cg {

/// Why the last image or document made from `provider` failed: its file
/// could not be read ("not a regular file", "larger than 256 MiB") or its
/// bytes were no image of the kind asked for ("not a PNG image"). Empty when
/// the last one was made.
CAROMBLE_API std::string ProviderProblem(CGDataProviderRef provider);

}  // namespace cg
