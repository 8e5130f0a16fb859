// Device RGB colours.
#include <algorithm>

#include "cg/cg_color.h"
#include "foundation/object.h"

// Reference-counted colour objects whose components are clamped once, at creation, so the getters
// hand them out unchecked.
struct CGColorSpace : NSObject {};

struct CGColor : NSObject {
  CGFloat components[4] = {0, 0, 0, 1};
};

CGColorSpaceRef CGColorSpaceCreateDeviceRGB() { return new CGColorSpace; }

CGColorSpaceRef CGColorSpaceRetain(CGColorSpaceRef space) {
  if (space) space->retain();
  return space;
}

void CGColorSpaceRelease(CGColorSpaceRef space) {
  if (space) space->release();
}

CGColorRef CGColorCreate(CGColorSpaceRef space, const CGFloat components[]) {
  if (!space || !components) return nullptr;
  auto* color = new CGColor;
  for (int i = 0; i < 4; ++i) {
    CGFloat v = components[i];
    // A NaN fails the comparison and becomes 0, as a negative value does; 1.5 becomes 1 and 0.25
    // stays.
    color->components[i] = v > 0 ? std::min<CGFloat>(v, 1) : 0;
  }
  return color;
}

CGColorRef CGColorRetain(CGColorRef color) {
  if (color) color->retain();
  return color;
}

void CGColorRelease(CGColorRef color) {
  if (color) color->release();
}

// The pointer leads into the colour object itself, so it must not be used after the colour's last
// release.
const CGFloat* CGColorGetComponents(CGColorRef color) {
  return color ? color->components : nullptr;
}

CGFloat CGColorGetAlpha(CGColorRef color) { return color ? color->components[3] : 0; }
