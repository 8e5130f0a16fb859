// Colour spaces and colours. Only device RGB exists: every colour is four
// components red, green, blue, alpha, each from 0 to 1.
#pragma once

#include "cg/cg_geometry.h"

struct CGColorSpace;
struct CGColor;
using CGColorSpaceRef = CGColorSpace*;
using CGColorRef = CGColor*;

// A new reference to the device RGB space; the caller releases it.
CGColorSpaceRef CGColorSpaceCreateDeviceRGB();
CGColorSpaceRef CGColorSpaceRetain(CGColorSpaceRef space);
void CGColorSpaceRelease(CGColorSpaceRef space);

// A new colour from red, green, blue and alpha (components[0..3], each
// clamped to 0..1); none without a space or components. The caller
// releases it.
CGColorRef CGColorCreate(CGColorSpaceRef space, const CGFloat components[]);
CGColorRef CGColorRetain(CGColorRef color);
void CGColorRelease(CGColorRef color);
// The four components of `color`, or null for none.
const CGFloat* CGColorGetComponents(CGColorRef color);
CGFloat CGColorGetAlpha(CGColorRef color);
