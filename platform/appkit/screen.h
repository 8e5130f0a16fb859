// The main screen, in the window system's coordinates: origin at the bottom
// left, y up. Its size is the host's screen (a fixed 1280 × 1024 headless).
#pragma once

#include "appkit/geometry.h"
#include "foundation/object.h"

class NSScreen : public NSObject {
 public:
  const char* className() const override { return "NSScreen"; }
  // The one main screen; lives for the whole process.
  static NSScreen* mainScreen();
  NSRect frame() const;
};
