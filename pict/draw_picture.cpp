#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "cg/cg_cairo_context.h"
#include "pict/pictures.h"

namespace {

bool Finite(CGFloat value) { return std::isfinite(value); }

// The image of `pic` for the device pixels per point of the surface that
// `context` draws into: its @3x image from 3, its @2x image from 2, where it
// has them, and the image itself otherwise. A context over no surface
// counts as one pixel per point.
CGImageRef ImageForDevice(PicHandle pic, CGContextRef context) {
  double sx = 1, sy = 1;
  if (cairo_surface_t* surface = CGCairoContextGetSurface(context)) {
    cairo_surface_get_device_scale(surface, &sx, &sy);
  }
  const double scale = std::min(sx, sy);
  if (scale >= 3 && pic->image3x) return pic->image3x.get();
  if (scale >= 2 && pic->image2x) return pic->image2x.get();
  return pic->image.get();
}

}  // namespace

void DrawPicture(PicHandle pic, Rect r) {
  DrawPicture(pic, r, (r.left + r.right) / 2, (r.top + r.bottom) / 2, 0, 1);
}

void DrawPicture(PicHandle pic, Rect r, double h, double v, double angle) {
  DrawPicture(pic, r, h, v, angle, 1);
}

void DrawPicture(PicHandle pic, Rect r, double h, double v, double angle, std::int32_t page) {
  // A picture that failed to load draws nothing.
  if (!pic || (!pic->image && !pic->pdfDocument)) return;
  CGContextRef context = PortContext();
  if (!context) return;

  // A rectangle without area, or a value that is not finite once narrowed
  // to the context's reals, would make the transform non-invertible; the
  // context would then refuse every later drawing of the frame.
  const CGRect cg = RectToCGRect(r);
  const CGFloat ch = static_cast<CGFloat>(h), cv = static_cast<CGFloat>(v);
  const CGFloat radians = static_cast<CGFloat>(angle * std::numbers::pi / 180);
  if (cg.width == 0 || cg.height == 0) return;
  if (!Finite(cg.x) || !Finite(cg.y) || !Finite(cg.width) || !Finite(cg.height) ||
      !Finite(ch) || !Finite(cv) || !Finite(radians)) {
    return;
  }

  // Mirror about the horizontal line through (h, v), then turn about that
  // point: the port's v grows downward while images and pages are drawn
  // with their first row at the greater y.
  CGContextSaveGState(context);
  CGContextTranslateCTM(context, ch, cv);
  CGContextRotateCTM(context, radians);
  CGContextScaleCTM(context, 1, -1);
  CGContextTranslateCTM(context, -ch, -cv);
  if (pic->image) {
    // Same rectangle whichever image: at 2 pixels per point a 32 × 32 image
    // in a 16 × 16 rectangle at whole points puts each of its pixels on
    // one of the device's, which the context composites without scaling.
    CGContextDrawImage(context, cg, ImageForDevice(pic, context));
  } else {
    DrawPDFDocument(context, cg, pic->pdfDocument.get(), page);
  }
  CGContextRestoreGState(context);
}
