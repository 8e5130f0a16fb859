// Decoded bitmap images and drawing them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "cg/cg_context.h"
#include "cg/cg_data_provider.h"

struct CGImage;
using CGImageRef = CGImage*;

using CGColorRenderingIntent = std::int32_t;
constexpr CGColorRenderingIntent kCGRenderingIntentDefault = 0;

// Decodes the provider's bytes as a PNG or JPEG file. Gives none when they
// are not a complete image of that kind, or an image beyond the limits of
// decoders/decode_limits.h. `decode` must be null (no decode array); `shouldInterpolate`
// asks for smooth scaling when drawn. The caller releases the image; it
// keeps nothing of the provider.
CGImageRef CGImageCreateWithPNGDataProvider(CGDataProviderRef source, const CGFloat decode[],
                                            bool shouldInterpolate,
                                            CGColorRenderingIntent intent);
CGImageRef CGImageCreateWithJPEGDataProvider(CGDataProviderRef source, const CGFloat decode[],
                                             bool shouldInterpolate,
                                             CGColorRenderingIntent intent);
CGImageRef CGImageRetain(CGImageRef image);
void CGImageRelease(CGImageRef image);

// Size in pixels; 0 for none.
std::size_t CGImageGetWidth(CGImageRef image);
std::size_t CGImageGetHeight(CGImageRef image);

// Draws `image` scaled to fill `rect`, its first row along the rectangle's
// greater y (so it shows upright in an unflipped context).
void CGContextDrawImage(CGContextRef c, CGRect rect, CGImageRef image);
