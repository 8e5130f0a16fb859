// The pixel cases: one tiny draw function per behaviour.
#include <cmath>

#include "fixtures.h"
#include "pixel_harness.h"

namespace cgtest {
namespace {

void Fill(CGContextRef c, CGFloat r, CGFloat g, CGFloat b, CGRect rect) {
  CGContextSetRGBFillColor(c, r, g, b, 1);
  CGContextFillRect(c, rect);
}

// Red restored after a blue, translated, clipped, multiplying inner state:
// the inner fill lands at 16..24 × 0..8 only; the outer one is plain red,
// unclipped and untranslated, and covers part of the blue in normal mode
// (it would come out black if multiply had survived).
void StateSaveRestore(CGContextRef c) {
  CGContextSetRGBFillColor(c, 1, 0, 0, 1);
  CGContextSaveGState(c);
  CGContextSetRGBFillColor(c, 0, 0, 1, 1);
  CGContextTranslateCTM(c, 16, 0);
  CGContextClipToRect(c, CGRectMake(0, 0, 8, 8));
  CGContextSetBlendMode(c, kCGBlendModeMultiply);
  CGContextFillRect(c, CGRectMake(0, 0, 16, 16));
  CGContextRestoreGState(c);
  CGContextFillRect(c, CGRectMake(2, 2, 18, 12));
}

// Three bands (white, mid grey, red) under a band of one colour drawn with
// the mode under test.
void Bands(CGContextRef c) {
  Fill(c, 1, 1, 1, CGRectMake(0, 0, 12, 24));
  Fill(c, 0.5, 0.5, 0.5, CGRectMake(12, 0, 12, 24));
  Fill(c, 1, 0, 0, CGRectMake(24, 0, 12, 24));
}

void BlendMultiply(CGContextRef c) {
  Bands(c);
  CGContextSetBlendMode(c, kCGBlendModeMultiply);
  Fill(c, 0.2f, 0.6f, 1, CGRectMake(0, 6, 36, 12));
}

void BlendScreen(CGContextRef c) {
  Bands(c);
  CGContextSetBlendMode(c, kCGBlendModeScreen);
  Fill(c, 0.2f, 0.6f, 1, CGRectMake(0, 6, 36, 12));
}

// Porter-Duff exclusive-or of two overlapping opaque fills: where each
// meets the opaque background alone, both vanish (transparent on ARGB32,
// black on RGB24); where the second meets what the first cleared, it shows.
void BlendXorTwice(CGContextRef c) {
  Bands(c);
  CGContextSetBlendMode(c, kCGBlendModeXOR);
  Fill(c, 0, 0, 1, CGRectMake(4, 4, 20, 16));
  Fill(c, 0, 0, 1, CGRectMake(12, 4, 20, 16));
}

// A 4-wide stroke of the square 8..24 covers 6..26: half outside, half
// inside, over a pale fill of the square itself.
void StrokeCentred(CGContextRef c) {
  Fill(c, 0.8f, 0.9f, 1, CGRectMake(8, 8, 16, 16));
  CGContextSetLineWidth(c, 4);
  CGContextSetRGBStrokeColor(c, 0, 0, 0, 1);
  CGContextStrokeRect(c, CGRectMake(8, 8, 16, 16));
  CGContextSetLineWidth(c, 1);
  CGContextSetRGBStrokeColor(c, 1, 0, 0, 1);
  CGContextStrokeRect(c, CGRectMake(2.5f, 2.5f, 3, 3));
}

// Translate, then rotate a sixth of a turn, then stretch x by 2: the
// rectangle 0..6 × 0..3 becomes a tilted parallelogram from (16, 4). A
// grey copy drawn before the transform shows where it started.
void Transforms(CGContextRef c) {
  Fill(c, 0.7f, 0.7f, 0.7f, CGRectMake(0, 0, 6, 3));
  CGContextTranslateCTM(c, 16, 4);
  CGContextRotateCTM(c, static_cast<CGFloat>(M_PI / 6));
  CGContextScaleCTM(c, 2, 1);
  Fill(c, 0, 0.5f, 0, CGRectMake(0, 0, 6, 3));
  // The path is taken through the transform when it is built, not when it
  // is painted: this triangle keeps the rotation although the CTM is reset.
  CGContextSetRGBFillColor(c, 0.8f, 0, 0.8f, 1);
  CGContextBeginPath(c);
  CGContextMoveToPoint(c, 0, 6);
  CGContextAddLineToPoint(c, 4, 6);
  CGContextAddLineToPoint(c, 0, 9);
  CGContextConcatCTM(c, CGAffineTransformInvert(CGContextGetCTM(c)));
  CGContextFillPath(c);
}

void Star(CGContextRef c, CGFloat cx, CGFloat cy, CGFloat r) {
  CGContextBeginPath(c);
  for (int i = 0; i < 5; ++i) {
    double angle = M_PI / 2 + i * 4 * M_PI / 5;
    CGFloat x = cx + r * static_cast<CGFloat>(std::cos(angle));
    CGFloat y = cy + r * static_cast<CGFloat>(std::sin(angle));
    if (i == 0) {
      CGContextMoveToPoint(c, x, y);
    } else {
      CGContextAddLineToPoint(c, x, y);
    }
  }
  CGContextClosePath(c);
}

// A pentagram: filled whole under the non-zero rule (left), with a hollow
// centre under even-odd (right).
void NonZeroFill(CGContextRef c) {
  CGContextSetRGBFillColor(c, 0, 0, 0.6f, 1);
  Star(c, 12, 12, 11);
  CGContextFillPath(c);
  Star(c, 36, 12, 11);
  CGContextEOFillPath(c);
}

// Quadratic curves: a filled lens and a stroked arch.
void QuadCurves(CGContextRef c) {
  CGContextSetRGBFillColor(c, 1, 0.5f, 0, 1);
  CGContextBeginPath(c);
  CGContextMoveToPoint(c, 2, 12);
  CGContextAddQuadCurveToPoint(c, 12, 24, 22, 12);
  CGContextAddQuadCurveToPoint(c, 12, 0, 2, 12);
  CGContextFillPath(c);
  CGContextSetLineWidth(c, 2);
  CGContextBeginPath(c);
  CGContextMoveToPoint(c, 26, 2);
  CGContextAddQuadCurveToPoint(c, 36, 30, 46, 2);
  CGContextStrokePath(c);
}

// Only the part of the fill inside the clip shows; a second clip narrows
// the first.
void ClipRect(CGContextRef c) {
  CGContextClipToRect(c, CGRectMake(4, 4, 16, 16));
  Fill(c, 0, 0.6f, 0, CGRectMake(0, 0, 32, 32));
  CGContextClipToRect(c, CGRectMake(12, 12, 16, 16));
  Fill(c, 0, 0, 0, CGRectMake(0, 0, 32, 32));
}

// The shadow falls 3 right and 3 below on the screen in both orientations,
// because its offset is measured with y up whatever the flip.
void ShadowCase(CGContextRef c) {
  cg::ColorSpaceHandle space(CGColorSpaceCreateDeviceRGB());
  const CGFloat k[] = {0, 0, 0, 0.8f};
  cg::ColorHandle color(CGColorCreate(space.get(), k));
  CGContextSaveGState(c);
  CGContextSetShadowWithColor(c, CGSizeMake(3, -3), 2, color.get());
  Fill(c, 1, 0.8f, 0, CGRectMake(4, 4, 14, 10));
  CGContextRestoreGState(c);
  // Without the shadow again.
  Fill(c, 0, 0.6f, 1, CGRectMake(24, 4, 6, 6));
}

// Text in 12-unit Geneva from (4, baseline 8), over a blue baseline and a
// red tick at the text position after the last glyph.
void TextAt(CGContextRef c, CGFloat baseline) {
  CGContextSelectFont(c, "Geneva", 12, kCGEncodingMacRoman);
  CGContextShowTextAtPoint(c, 4, baseline, "Ag9", 3);
  CGPoint end = CGContextGetTextPosition(c);
  Fill(c, 0.4f, 0.6f, 1, CGRectMake(0, baseline - 0.25f, 48, 0.5f));
  Fill(c, 1, 0, 0, CGRectMake(end.x - 0.25f, baseline - 3, 0.5f, 6));
}

void TextUnflipped(CGContextRef c) { TextAt(c, 8); }

// A flipped context draws text upside down unless the text matrix mirrors
// it back, exactly as callers expect and correct for.
void TextFlippedMirrored(CGContextRef c) { TextAt(c, 8); }

void TextFlippedUpright(CGContextRef c) {
  CGContextSetTextMatrix(c, CGAffineTransformMakeScale(1, -1));
  TextAt(c, 16);
}

// Fill and stroke mode, and a quarter turn of the text matrix: the word
// runs upward.
void TextFillStrokeRotated(CGContextRef c) {
  CGContextSelectFont(c, "New York", 20, kCGEncodingMacRoman);
  CGContextSetTextDrawingMode(c, kCGTextFillStroke);
  CGContextSetRGBFillColor(c, 1, 0.85f, 0, 1);
  CGContextSetRGBStrokeColor(c, 0, 0, 0, 1);
  CGContextSetLineWidth(c, 0.75f);
  CGContextShowTextAtPoint(c, 2, 6, "Ro", 2);
  CGContextSetTextDrawingMode(c, kCGTextFill);
  CGContextSetRGBFillColor(c, 0, 0, 0, 1);
  CGContextSelectFont(c, "Monaco", 12, kCGEncodingMacRoman);
  CGContextSetTextMatrix(c, CGAffineTransformMakeRotation(static_cast<CGFloat>(M_PI / 2)));
  CGContextShowTextAtPoint(c, 62, 4, "Up", 2);
}

// A 2 × 2 image (first row red, green; second blue, yellow) scaled into
// 16 × 8 without smoothing: the first row lands at the greater y.
cg::ImageHandle Quadrants(bool interpolate) {
  PngLayout layout;
  layout.width = 2;
  layout.height = 2;
  layout.color_type = 2;
  Bytes png = EncodePng(layout, [](int x, int y) {
    static const Rgba16 k[2][2] = {{{65535, 0, 0, 65535}, {0, 65535, 0, 65535}},
                                   {{0, 0, 65535, 65535}, {65535, 65535, 0, 65535}}};
    return k[y][x];
  });
  return PngFromBytes(png, interpolate);
}

void ImageUnflipped(CGContextRef c) {
  cg::ImageHandle image = Quadrants(false);
  CGContextDrawImage(c, CGRectMake(4, 4, 16, 8), image.get());
}

// In a flipped context the drawing layer mirrors about the rectangle's
// middle so that the picture shows upright; smoothing on.
void ImageFlippedMirrored(CGContextRef c) {
  cg::ImageHandle image = Quadrants(true);
  const CGRect r = CGRectMake(4, 4, 16, 8);
  CGContextSaveGState(c);
  CGContextTranslateCTM(c, 0, r.y + r.height / 2);
  CGContextScaleCTM(c, 1, -1);
  CGContextTranslateCTM(c, 0, -(r.y + r.height / 2));
  CGContextDrawImage(c, r, image.get());
  CGContextRestoreGState(c);
}

// A page whose media box is 10..50 × 5..25 and whose crop box leaves out
// 5 units on either side and 2 at the bottom; drawn with its media box filling a rectangle
// twice as wide (80 × 20 at (4, 4)). Red bottom-left square, green bar
// across, blue square at top right outside the crop box (not drawn).
void PdfPageTwiceAsWide(CGContextRef c) {
  Bytes pdf = MakePdf("10 5 50 25", "15 7 45 25",
                      "1 0 0 rg 15 5 10 10 re f 0 0.6 0 rg 10 12 40 4 re f "
                      "0 0 1 rg 45 15 5 10 re f");
  cg::PDFDocumentHandle doc = PdfFromBytes(pdf);
  CGPDFPageRef page = CGPDFDocumentGetPage(doc.get(), 1);
  const CGRect m = CGPDFPageGetBoxRect(page, kCGPDFMediaBox);
  Fill(c, 0.9f, 0.9f, 0.9f, CGRectMake(4, 4, 80, 20));
  CGContextSaveGState(c);
  CGContextTranslateCTM(c, 4, 4);
  CGContextScaleCTM(c, 80 / m.width, 20 / m.height);
  CGContextTranslateCTM(c, -m.x, -m.y);
  CGContextDrawPDFPage(c, page);
  CGContextRestoreGState(c);
}

// Drawing on a surface of two device pixels per point: half-point edges
// fall on whole pixels and stay sharp, and so do the glyphs' outlines.
void HiDpi(CGContextRef c) {
  Fill(c, 0, 0, 0, CGRectMake(2.5f, 2.5f, 5, 5));
  CGContextSelectFont(c, "Geneva", 8, kCGEncodingMacRoman);
  CGContextShowTextAtPoint(c, 10, 3, "Hi", 2);
}

// A recorded path (a square and a bar, through a translating transform)
// added to the context's path and filled.
void RecordedPath(CGContextRef c) {
  PathHandle path(CGPathCreateMutable());
  CGAffineTransform m = CGAffineTransformMakeTranslation(8, 0);
  CGPathAddRect(path.get(), &CGAffineTransformIdentity, CGRectMake(2, 2, 8, 8));
  CGPathMoveToPoint(path.get(), &m, 6, 12);
  CGPathAddLineToPoint(path.get(), &m, 14, 12);
  CGPathAddLineToPoint(path.get(), &m, 14, 14);
  CGPathAddLineToPoint(path.get(), &m, 6, 14);
  CGPathCloseSubpath(path.get());
  CGContextAddPath(c, path.get());
  CGContextSetRGBFillColor(c, 0.5f, 0, 0, 1);
  CGContextFillPath(c);
}

}  // namespace

const std::vector<PixelCase>& PixelCases() {
  static const std::vector<PixelCase> cases = {
      {"state_save_restore", 32, 16, false, StateSaveRestore},
      {"blend_multiply", 36, 24, false, BlendMultiply},
      {"blend_screen", 36, 24, false, BlendScreen},
      {"blend_xor_twice", 36, 24, false, BlendXorTwice},
      {"stroke_centred", 32, 32, false, StrokeCentred},
      {"transforms", 32, 24, false, Transforms},
      {"nonzero_fill", 48, 24, false, NonZeroFill},
      {"quad_curves", 48, 24, false, QuadCurves},
      {"clip_rect", 32, 32, false, ClipRect},
      {"shadow_unflipped", 36, 24, false, ShadowCase},
      {"shadow_flipped", 36, 24, true, ShadowCase},
      {"text_unflipped", 48, 24, false, TextUnflipped},
      {"text_flipped_mirrored", 48, 24, true, TextFlippedMirrored},
      {"text_flipped_upright", 48, 24, true, TextFlippedUpright},
      {"text_fill_stroke_rotated", 66, 28, false, TextFillStrokeRotated},
      {"image_unflipped", 24, 16, false, ImageUnflipped},
      {"image_flipped_mirrored", 24, 16, true, ImageFlippedMirrored},
      {"pdf_page_twice_as_wide", 88, 28, false, PdfPageTwiceAsWide},
      {"hidpi", 24, 12, false, HiDpi, 2},
      {"shadow_hidpi", 36, 24, true, ShadowCase, 2},
      {"recorded_path", 24, 16, false, RecordedPath},
  };
  return cases;
}

}  // namespace cgtest
