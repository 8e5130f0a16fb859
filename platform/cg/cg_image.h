/// @file
/// Decoded bitmap images and drawing them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "api/api.h"
#include "cg/cg_context.h"
#include "cg/cg_data_provider.h"

struct CGImage;
/// A decoded image, counted; opaque outside this library.
using CGImageRef = CGImage*;

/// How colours are mapped when an image is drawn; only the default exists.
using CGColorRenderingIntent = std::int32_t;
/// The default mapping.
constexpr CGColorRenderingIntent kCGRenderingIntentDefault = 0;

/// Decodes the provider's bytes as a PNG file. Gives none when they are not
/// a complete image of that kind, or an image beyond the picture limits (a
/// side over 16384 pixels, over 256 MiB of decoded pixels, a file over
/// 256 MiB); cg::ProviderProblem then says why. `decode` must
/// be null (no decode array); `shouldInterpolate` asks for smooth scaling
/// when drawn. The caller releases the image; it keeps nothing of the
/// provider. Nothing is printed.
CAROMBLE_API CGImageRef CGImageCreateWithPNGDataProvider(CGDataProviderRef source,
                                                         const CGFloat decode[],
                                                         bool shouldInterpolate,
                                                         CGColorRenderingIntent intent);
/// The same for a JPEG file, which is also refused beyond 1000 progressive
/// scans.
CAROMBLE_API CGImageRef CGImageCreateWithJPEGDataProvider(CGDataProviderRef source,
                                                          const CGFloat decode[],
                                                          bool shouldInterpolate,
                                                          CGColorRenderingIntent intent);
/// Takes one more reference to `image` and returns it; null is passed through.
CAROMBLE_API CGImageRef CGImageRetain(CGImageRef image);
/// Gives back one reference to `image`; null is ignored.
CAROMBLE_API void CGImageRelease(CGImageRef image);

/// Width in pixels; 0 for none.
CAROMBLE_API std::size_t CGImageGetWidth(CGImageRef image);
/// Height in pixels; 0 for none.
CAROMBLE_API std::size_t CGImageGetHeight(CGImageRef image);

/// Draws `image` scaled to fill `rect`, its first row along the rectangle's
/// greater y (so it shows upright in an unflipped context).
CAROMBLE_API void CGContextDrawImage(CGContextRef c, CGRect rect, CGImageRef image);
