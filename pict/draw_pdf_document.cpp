#include <cmath>

#include "pict/pictures.h"

namespace {

bool Finite(CGRect r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) &&
         std::isfinite(r.height);
}

}  // namespace

void DrawPDFDocument(CGContextRef context, CGRect r, CGPDFDocumentRef doc, std::int32_t page) {
  if (!context || !doc || page < 1) return;
  CGPDFPageRef p = CGPDFDocumentGetPage(doc, static_cast<std::size_t>(page));
  if (!p) return;
  const CGRect m = CGPDFPageGetBoxRect(p, kCGPDFMediaBox);
  // An empty box or target has no scale that keeps the transform
  // invertible; a non-invertible transform would leave the context refusing
  // every later drawing.
  if (!Finite(m) || !Finite(r) || m.width == 0 || m.height == 0) return;
  const CGFloat sx = r.width / m.width, sy = r.height / m.height;
  if (!std::isfinite(sx) || !std::isfinite(sy) || sx == 0 || sy == 0) return;

  CGContextSaveGState(context);
  // The media box's corner goes to the rectangle's corner and its size to
  // the rectangle's size: page points are moved to the box's origin first,
  // then scaled, then placed, so a box that does not start at (0, 0) lands
  // in the rectangle too.
  CGContextTranslateCTM(context, r.x, r.y);
  CGContextScaleCTM(context, sx, sy);
  CGContextTranslateCTM(context, -m.x, -m.y);
  CGContextClipToRect(context, CGPDFPageGetBoxRect(p, kCGPDFCropBox));
  CGContextDrawPDFPage(context, p);
  CGContextRestoreGState(context);
}
