// Every operation on a null context does nothing and yields zeros.
#include <gtest/gtest.h>

#include "cg/cg.h"

namespace {

// Most of these calls return nothing that could be compared; for them the test passes by reaching
// the end without a crash.
TEST(AbsentContext, EveryOperationIsHarmless) {
  CGContextRef c = nullptr;
  CGContextSaveGState(c);
  CGContextRestoreGState(c);
  CGContextSetRGBFillColor(c, 1, 0, 0, 1);
  CGContextSetRGBStrokeColor(c, 1, 0, 0, 1);
  CGContextSetLineWidth(c, 3);
  CGContextSetBlendMode(c, kCGBlendModeXOR);
  CGContextSetShadow(c, {1, 1}, 2);
  CGContextSetShadowWithColor(c, {1, 1}, 2, nullptr);
  CGContextBeginPath(c);
  CGContextMoveToPoint(c, 1, 2);
  CGContextAddLineToPoint(c, 3, 4);
  CGContextAddQuadCurveToPoint(c, 1, 2, 3, 4);
  CGContextAddCurveToPoint(c, 1, 2, 3, 4, 5, 6);
  CGContextClosePath(c);
  CGContextAddRect(c, CGRectMake(0, 0, 1, 1));
  // Here, as with the shadow colour above and the image and PDF page below, the second argument is
  // null as well.
  CGContextAddPath(c, nullptr);
  CGContextFillPath(c);
  CGContextEOFillPath(c);
  CGContextStrokePath(c);
  CGContextFillRect(c, CGRectMake(0, 0, 1, 1));
  CGContextStrokeRect(c, CGRectMake(0, 0, 1, 1));
  CGContextClipToRect(c, CGRectMake(0, 0, 1, 1));
  CGContextClip(c);
  CGContextTranslateCTM(c, 1, 1);
  CGContextScaleCTM(c, 2, 2);
  CGContextRotateCTM(c, 1);
  CGContextConcatCTM(c, CGAffineTransformIdentity);
  CGContextSetTextMatrix(c, CGAffineTransformIdentity);
  CGContextSelectFont(c, "Geneva", 12, kCGEncodingMacRoman);
  CGContextSetTextDrawingMode(c, kCGTextFillStroke);
  CGContextShowTextAtPoint(c, 1, 2, "abc", 3);
  CGContextShowText(c, "abc", 3);
  CGContextDrawImage(c, CGRectMake(0, 0, 1, 1), nullptr);
  CGContextDrawPDFPage(c, nullptr);
  CGContextRelease(c);
  // Retain hands back what it was given, so null stays null and a caller can chain it without a
  // check.
  EXPECT_EQ(CGContextRetain(c), nullptr);
  // The one answer here that is not a zero: a context that is absent counts as having no path.
  EXPECT_TRUE(CGContextIsPathEmpty(c));

  // All six entries are 0, which is not the identity (a and d would be 1): a point mapped through
  // it lands on (0, 0).
  CGAffineTransform zero = {0, 0, 0, 0, 0, 0};
  EXPECT_TRUE(CGAffineTransformEqualToTransform(CGContextGetCTM(c), zero));
  EXPECT_TRUE(CGAffineTransformEqualToTransform(CGContextGetTextMatrix(c), zero));
  CGPoint p = CGContextGetTextPosition(c);
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 0);
  EXPECT_EQ(CGCairoContextGetSurface(c), nullptr);
  CGCairoContextResetState(c, true);
}

// The same rule for the other object types: counts and sizes are 0, and lookups and creators give
// null.
TEST(AbsentObjects, QueriesYieldZeros) {
  EXPECT_EQ(CGImageGetWidth(nullptr), 0u);
  EXPECT_EQ(CGImageGetHeight(nullptr), 0u);
  EXPECT_EQ(CGPDFDocumentGetNumberOfPages(nullptr), 0u);
  EXPECT_EQ(CGPDFDocumentGetPage(nullptr, 1), nullptr);
  EXPECT_TRUE(CGRectEqualToRect(CGPDFPageGetBoxRect(nullptr, kCGPDFMediaBox), CGRectZero));
  EXPECT_EQ(CGImageCreateWithPNGDataProvider(nullptr, nullptr, true, kCGRenderingIntentDefault),
            nullptr);
  EXPECT_EQ(CGImageCreateWithJPEGDataProvider(nullptr, nullptr, true, kCGRenderingIntentDefault),
            nullptr);
  EXPECT_EQ(CGPDFDocumentCreateWithProvider(nullptr), nullptr);
  // This one reports through a status code, so a null result pointer gives an error and not a
  // zero.
  EXPECT_EQ(ATSFontGetHorizontalMetrics(0, 0, nullptr), kATSInvalidFontErr);
  EXPECT_EQ(CGColorCreate(nullptr, nullptr), nullptr);
  // Releasing null is allowed for each of these types, so the null from a failed create can go
  // straight to its release.
  CGImageRelease(nullptr);
  CGPDFDocumentRelease(nullptr);
  CGDataProviderRelease(nullptr);
  CGColorRelease(nullptr);
  CGColorSpaceRelease(nullptr);
  CGPathRelease(nullptr);
}

}  // namespace
