// The module's colours and the shadow setting.
#include "cg/cg_color.h"
#include "cg/cg_handles.h"
#include "draw/pintra.h"

// The fore colour is opaque black, the colour a pen draws in before anyone
// changes it: with a transparent fore colour arrowheads and the outlines of
// outlined text would not show at all.
double gForeColorRed = 0, gForeColorGreen = 0, gForeColorBlue = 0, gForeColorAlpha = 1;
double gBackColorRed = 1, gBackColorGreen = 1, gBackColorBlue = 1, gBackColorAlpha = 1;
// Transparent: outlined glyphs are hollow.
double gTextFillColorRed = 0, gTextFillColorGreen = 0, gTextFillColorBlue = 0,
       gTextFillColorAlpha = 0;

void PintraSetShadow(double offsetH, double offsetV, double blur, double red, double green,
                     double blue, double alpha) {
  const cg::ColorSpaceHandle space(CGColorSpaceCreateDeviceRGB());
  const CGFloat components[4] = {static_cast<CGFloat>(red), static_cast<CGFloat>(green),
                                 static_cast<CGFloat>(blue), static_cast<CGFloat>(alpha)};
  const cg::ColorHandle color(CGColorCreate(space.get(), components));
  // The context measures shadow offsets with y upward; on screen the shadow
  // falls offsetV below what casts it.
  CGContextSetShadowWithColor(PortContext(),
                              CGSizeMake(static_cast<CGFloat>(offsetH),
                                         static_cast<CGFloat>(-offsetV)),
                              static_cast<CGFloat>(blur), color.get());
}
