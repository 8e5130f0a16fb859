// Framed and erased rectangles.
#include "draw/pintra.h"

void FrameRect(const Rect& r) {
  const CGRect cg = RectToCGRect(r);
  if (gRecordingRgn) {
    CGPathAddRect(gRgnInRecording, &CGAffineTransformIdentity, cg);
    return;
  }
  // Centred on the edges, not inset: half the pen width falls outside r.
  CGContextStrokeRect(PortContext(), cg);
}

void EraseRect(const Rect& r) {
  CGContextRef c = PortContext();
  // Inside a saved state, so the caller's fill colour survives.
  CGContextSaveGState(c);
  CGContextSetRGBFillColor(c, static_cast<CGFloat>(gBackColorRed),
                           static_cast<CGFloat>(gBackColorGreen),
                           static_cast<CGFloat>(gBackColorBlue),
                           static_cast<CGFloat>(gBackColorAlpha));
  CGContextFillRect(c, RectToCGRect(r));
  CGContextRestoreGState(c);
}
