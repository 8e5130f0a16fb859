/// @file
/// Colour spaces and colours. Only device RGB exists: every colour is four
/// components red, green, blue, alpha, each from 0 to 1.
#pragma once

#include "api/api.h"
#include "cg/cg_geometry.h"

struct CGColorSpace;
struct CGColor;
/// A colour space, counted; opaque outside this library.
using CGColorSpaceRef = CGColorSpace*;
/// A colour, counted; opaque outside this library.
using CGColorRef = CGColor*;

/// A new reference to the device RGB space; the caller releases it.
CAROMBLE_API CGColorSpaceRef CGColorSpaceCreateDeviceRGB();
/// Takes one more reference to `space` and returns it; null is passed through.
CAROMBLE_API CGColorSpaceRef CGColorSpaceRetain(CGColorSpaceRef space);
/// Gives back one reference to `space`; null is ignored.
CAROMBLE_API void CGColorSpaceRelease(CGColorSpaceRef space);

/// A new colour from red, green, blue and alpha (components[0..3], each
/// clamped to 0..1); none without a space or components. The caller
/// releases it.
CAROMBLE_API CGColorRef CGColorCreate(CGColorSpaceRef space, const CGFloat components[]);
/// Takes one more reference to `color` and returns it; null is passed through.
CAROMBLE_API CGColorRef CGColorRetain(CGColorRef color);
/// Gives back one reference to `color`; null is ignored.
CAROMBLE_API void CGColorRelease(CGColorRef color);
/// The four components of `color`, or null for none.
CAROMBLE_API const CGFloat* CGColorGetComponents(CGColorRef color);
/// The alpha component of `color`; 0 for none.
CAROMBLE_API CGFloat CGColorGetAlpha(CGColorRef color);
