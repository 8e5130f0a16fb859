/*
 * Hands out a new autoreleased colour holding the four components as given.
 */
#include "appkit/color.h"

NSColor* NSColor::colorWithCalibratedRed(double red, double green, double blue, double alpha) {
  return autoreleased(new NSColor(red, green, blue, alpha));
}
