// A colour of the window system: red, green, blue and alpha, each 0 to 1.
#pragma once

#include "foundation/object.h"

// A colour never changes once built, so several holders can retain the same one. Keeping each
// component within 0 to 1 is the caller's part: the constructor stores what it gets, unclamped.
class NSColor : public NSObject {
 public:
  NSColor(double red, double green, double blue, double alpha)
      : red_(red), green_(green), blue_(blue), alpha_(alpha) {}
  const char* className() const override { return "NSColor"; }

  // Autoreleased colours.
  static NSColor* colorWithCalibratedRed(double red, double green, double blue, double alpha);
  // A new object on each call, so compare components, not pointers.
  static NSColor* blackColor() { return colorWithCalibratedRed(0, 0, 0, 1); }
  static NSColor* whiteColor() { return colorWithCalibratedRed(1, 1, 1, 1); }

  double redComponent() const { return red_; }
  double greenComponent() const { return green_; }
  double blueComponent() const { return blue_; }
  double alphaComponent() const { return alpha_; }

 protected:
  ~NSColor() override = default;

 private:
  double red_, green_, blue_, alpha_;
};
