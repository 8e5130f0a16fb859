// The context's state, base mapping and current path, checked through what
// it draws and what it reports.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "fixtures.h"

namespace cgtest {
namespace {

// A white W × H RGB24 surface with a context over it.
class Canvas {
 public:
  Canvas(int w, int h, bool flipped, double scale = 1)
      : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(w * scale),
                                            static_cast<int>(h * scale))) {
    cairo_surface_set_device_scale(surface_.get(), scale, scale);
    c_.reset(CGCairoContextCreate(surface_.get(), static_cast<CGFloat>(w), static_cast<CGFloat>(h),
                                  flipped));
    clear();
  }
  void clear() {
    CairoContext cr(cairo_create(surface_.get()));
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
  }
  CGContextRef c() const { return c_.get(); }
  // The pixel in the surface's own rows (row 0 at the top).
  Pixel at(int x, int y) const { return PixelAt(surface_.get(), x, y); }
  bool is_white(int x, int y) const {
    Pixel p = at(x, y);
    return p.r == 255 && p.g == 255 && p.b == 255;
  }
  bool is_black(int x, int y) const {
    Pixel p = at(x, y);
    return p.r == 0 && p.g == 0 && p.b == 0;
  }

 private:
  CairoSurface surface_;
  cg::ContextHandle c_;
};

void ExpectTransform(CGAffineTransform t, CGAffineTransform want) {
  EXPECT_NEAR(t.a, want.a, 1e-5);
  EXPECT_NEAR(t.b, want.b, 1e-5);
  EXPECT_NEAR(t.c, want.c, 1e-5);
  EXPECT_NEAR(t.d, want.d, 1e-5);
  EXPECT_NEAR(t.tx, want.tx, 1e-4);
  EXPECT_NEAR(t.ty, want.ty, 1e-4);
}

// Unflipped user space starts at the bottom left, flipped at the top left;
// a fresh context fills in opaque black.
TEST(BaseMapping, OriginFollowsTheFlip) {
  for (bool flipped : {false, true}) {
    SCOPED_TRACE(flipped ? "flipped" : "unflipped");
    Canvas k(8, 8, flipped);
    ExpectTransform(CGContextGetCTM(k.c()), CGAffineTransformIdentity);
    CGContextFillRect(k.c(), CGRectMake(0, 0, 2, 2));
    const int row = flipped ? 0 : 7;
    EXPECT_TRUE(k.is_black(0, row));
    EXPECT_TRUE(k.is_white(0, 7 - row));
  }
}

TEST(BaseMapping, DeviceScaleMakesPointsIntoPixels) {
  Canvas k(4, 4, true, 2);
  CGContextFillRect(k.c(), CGRectMake(1, 1, 1, 1));
  EXPECT_TRUE(k.is_black(2, 2));
  EXPECT_TRUE(k.is_black(3, 3));
  EXPECT_TRUE(k.is_white(1, 1));
  EXPECT_TRUE(k.is_white(4, 4));
}

// Each change of the CTM acts before the one in force, as the affine
// helpers do.
TEST(Transform, ChangesActBeforeTheCurrentTransform) {
  Canvas k(8, 8, false);
  CGContextTranslateCTM(k.c(), 10, 20);
  CGContextScaleCTM(k.c(), 2, 3);
  CGContextRotateCTM(k.c(), static_cast<CGFloat>(M_PI / 2));
  CGAffineTransform want = CGAffineTransformMakeTranslation(10, 20);
  want = CGAffineTransformScale(want, 2, 3);
  want = CGAffineTransformRotate(want, static_cast<CGFloat>(M_PI / 2));
  ExpectTransform(CGContextGetCTM(k.c()), want);
  CGPoint p = CGPointApplyAffineTransform({1, 0}, CGContextGetCTM(k.c()));
  EXPECT_NEAR(p.x, 10, 1e-4);
  EXPECT_NEAR(p.y, 23, 1e-4);
  // An uninvertible scale is refused rather than ending all drawing.
  CGContextScaleCTM(k.c(), 0, 1);
  ExpectTransform(CGContextGetCTM(k.c()), want);
}

// Save and restore cover colours, width, blend mode, transform and clip;
// an unmatched restore does nothing.
TEST(GraphicsState, RestoreBringsBackEverything) {
  Canvas k(8, 8, true);
  CGContextRef c = k.c();
  CGContextRestoreGState(c);
  CGContextSaveGState(c);
  CGContextSetRGBFillColor(c, 1, 0, 0, 1);
  CGContextSetBlendMode(c, kCGBlendModeScreen);
  CGContextTranslateCTM(c, 3, 3);
  CGContextClipToRect(c, CGRectMake(0, 0, 1, 1));
  CGContextSetLineWidth(c, 6);
  CGContextRestoreGState(c);
  CGContextRestoreGState(c);  // one too many: ignored
  ExpectTransform(CGContextGetCTM(c), CGAffineTransformIdentity);
  CGContextFillRect(c, CGRectMake(0, 0, 8, 1));  // black, normal, unclipped
  for (int x = 0; x < 8; ++x) EXPECT_TRUE(k.is_black(x, 0)) << x;
  // Width 1 again: the outline covers exactly the pixel rows and columns 1
  // and 6.
  CGContextStrokeRect(c, CGRectMake(1.5f, 1.5f, 5, 5));
  EXPECT_TRUE(k.is_white(0, 3));
  EXPECT_TRUE(k.is_black(1, 3));
  EXPECT_TRUE(k.is_white(2, 3));
  EXPECT_TRUE(k.is_black(6, 3));
  EXPECT_TRUE(k.is_white(7, 3));
}

// Settings that make no sense leave the state as it was.
TEST(GraphicsState, NonsenseSettingsAreIgnored) {
  Canvas k(8, 8, true);
  CGContextRef c = k.c();
  CGContextSetLineWidth(c, 2);
  CGContextSetLineWidth(c, -5);
  CGContextSetBlendMode(c, kCGBlendModeMultiply);
  CGContextSetBlendMode(c, 99);
  CGContextSetRGBFillColor(c, 2, -1, NAN, 1);  // clamped: pure red
  k.clear();
  CGContextFillRect(c, CGRectMake(0, 0, 8, 8));
  Pixel p = k.at(4, 4);
  EXPECT_EQ(p.r, 255);  // red multiplied into white
  EXPECT_EQ(p.g, 0);
  EXPECT_EQ(p.b, 0);
  CGContextSetBlendMode(c, kCGBlendModeNormal);
  CGContextSetRGBStrokeColor(c, 0, 0, 0, 1);
  k.clear();
  CGContextStrokeRect(c, CGRectMake(2, 2, 4, 4));  // still width 2: 1..3
  EXPECT_TRUE(k.is_black(1, 4));
  EXPECT_TRUE(k.is_black(2, 4));
  EXPECT_TRUE(k.is_white(3, 4));
}

// A redraw starts from a fresh state, whatever the previous one left.
TEST(GraphicsState, ResetGivesAFreshState) {
  Canvas k(8, 8, true);
  CGContextRef c = k.c();
  CGContextSaveGState(c);
  CGContextSaveGState(c);
  CGContextSetRGBFillColor(c, 0, 1, 0, 1);
  CGContextSetBlendMode(c, kCGBlendModeXOR);
  CGContextSetShadow(c, CGSizeMake(2, 2), 1);
  CGContextScaleCTM(c, 4, 4);
  CGContextClipToRect(c, CGRectMake(0, 0, 0.5f, 0.5f));
  CGContextSetTextMatrix(c, CGAffineTransformMakeScale(3, 3));
  CGContextSelectFont(c, "Geneva", 12, kCGEncodingMacRoman);
  CGContextMoveToPoint(c, 1, 1);
  CGContextAddLineToPoint(c, 2, 2);

  CGCairoContextResetState(c, false);
  EXPECT_FALSE(CGCairoContextIsFlipped(c));
  EXPECT_TRUE(CGContextIsPathEmpty(c));
  ExpectTransform(CGContextGetCTM(c), CGAffineTransformIdentity);
  ExpectTransform(CGContextGetTextMatrix(c), CGAffineTransformIdentity);
  k.clear();
  CGContextFillRect(c, CGRectMake(0, 0, 8, 2));  // unflipped now: the bottom rows
  EXPECT_TRUE(k.is_black(0, 7));
  EXPECT_TRUE(k.is_black(7, 6));
  EXPECT_TRUE(k.is_white(0, 5));  // no shadow
  CGContextShowTextAtPoint(c, 1, 1, "abc", 3);  // no font
  EXPECT_EQ(CGContextGetTextPosition(c).x, 1);
  CGContextRestoreGState(c);  // the stack was emptied
  ExpectTransform(CGContextGetCTM(c), CGAffineTransformIdentity);
}

// The current path is not part of the state: rectangle fills, strokes,
// clips, text and restores leave it alone; painting it empties it.
TEST(CurrentPath, OnlyPaintingItEmptiesIt) {
  Canvas k(8, 8, true);
  CGContextRef c = k.c();
  CGContextSelectFont(c, "Geneva", 4, kCGEncodingMacRoman);
  CGContextSaveGState(c);
  CGContextMoveToPoint(c, 0, 0);
  CGContextAddLineToPoint(c, 4, 0);
  CGContextAddLineToPoint(c, 4, 4);
  CGContextRestoreGState(c);
  CGContextFillRect(c, CGRectMake(6, 6, 1, 1));
  CGContextStrokeRect(c, CGRectMake(6, 6, 1, 1));
  CGContextShowTextAtPoint(c, 0, 8, "x", 1);
  CGContextClipToRect(c, CGRectMake(0, 0, 8, 8));
  EXPECT_FALSE(CGContextIsPathEmpty(c));
  k.clear();
  CGContextFillPath(c);
  EXPECT_TRUE(CGContextIsPathEmpty(c));
  EXPECT_TRUE(k.is_black(3, 1));   // inside the triangle
  EXPECT_TRUE(k.is_white(1, 3));   // outside it
  CGContextBeginPath(c);
  EXPECT_TRUE(CGContextIsPathEmpty(c));
}

TEST(RecordedPath, BoundsAndCurrentPoint) {
  PathHandle path(CGPathCreateMutable());
  EXPECT_TRUE(CGPathIsEmpty(path.get()));
  EXPECT_TRUE(CGRectEqualToRect(CGPathGetBoundingBox(path.get()), CGRectZero));
  CGAffineTransform m = CGAffineTransformMakeScale(2, 2);
  CGPathAddLineToPoint(path.get(), nullptr, 1, 1);  // no current point: a move
  CGPathAddRect(path.get(), &m, CGRectMake(1, 2, 3, 4));
  CGPathAddQuadCurveToPoint(path.get(), nullptr, -5, 0, 0, 20);
  CGPoint p = CGPathGetCurrentPoint(path.get());
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 20);
  CGRect box = CGPathGetBoundingBox(path.get());
  EXPECT_TRUE(CGRectEqualToRect(box, CGRectMake(-5, 0, 13, 20)));
  PathHandle copy(CGPathCreateMutableCopy(path.get()));
  path.reset();  // the copy stands on its own
  EXPECT_TRUE(CGRectEqualToRect(CGPathGetBoundingBox(copy.get()), box));
}

TEST(GraphicsContext, CurrentContextIsSetAndCleared) {
  EXPECT_EQ(NSGraphicsContext::currentContext(), nullptr);
  Canvas k(4, 4, true);
  auto g = std::make_unique<NSGraphicsContext>(k.c(), true);
  NSGraphicsContext::setCurrentContext(g.get());
  ASSERT_EQ(NSGraphicsContext::currentContext(), g.get());
  EXPECT_EQ(NSGraphicsContext::currentContext()->graphicsPort(), k.c());
  EXPECT_TRUE(NSGraphicsContext::currentContext()->isFlipped());
  NSGraphicsContext::setCurrentContext(nullptr);
  EXPECT_EQ(NSGraphicsContext::currentContext(), nullptr);
  // It holds its own reference to the context: the port outlives the
  // canvas's release while the object lives.
  cg::ContextHandle port(CGContextRetain(k.c()));
  g.reset();
  CGContextFillRect(port.get(), CGRectMake(0, 0, 4, 4));
  EXPECT_TRUE(k.is_black(0, 0));
}

TEST(CairoContext, RefusesBrokenSurfacesAndTakesNewOnes) {
  EXPECT_EQ(CGCairoContextCreate(nullptr, 4, 4, true), nullptr);
  CairoSurface broken(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, -1, -1));
  EXPECT_EQ(CGCairoContextCreate(broken.get(), 4, 4, true), nullptr);

  Canvas k(4, 4, true);
  CairoSurface bigger(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 8, 8));
  CGContextTranslateCTM(k.c(), 1, 1);
  CGCairoContextSetSurface(k.c(), bigger.get(), 8, 8, false);
  EXPECT_EQ(CGCairoContextGetSurface(k.c()), bigger.get());
  ExpectTransform(CGContextGetCTM(k.c()), CGAffineTransformIdentity);
  CGContextSetRGBFillColor(k.c(), 1, 1, 1, 1);
  CGContextFillRect(k.c(), CGRectMake(0, 0, 1, 1));
  EXPECT_EQ(PixelAt(bigger.get(), 0, 7).r, 255);  // bottom left, unflipped
  bigger.reset();                                 // the context keeps its own reference
  CGContextFillRect(k.c(), CGRectMake(1, 0, 1, 1));
  EXPECT_EQ(PixelAt(CGCairoContextGetSurface(k.c()), 1, 7).r, 255);
}

// The context holds on to the surface it draws on (its Cairo state adds
// references of its own): given its own surface again it keeps it as it was,
// and a new one replaces the old, which is given back whole.
TEST(CairoContext, HoldsTheSurfaceItDrawsOnAndNoOther) {
  CairoSurface first(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 4, 4));
  CairoSurface second(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 4, 4));
  auto refs = [](const CairoSurface& s) { return cairo_surface_get_reference_count(s.get()); };
  cg::ContextHandle c(CGCairoContextCreate(first.get(), 4, 4, false));
  ASSERT_NE(c, nullptr);
  const unsigned held = refs(first);
  EXPECT_GT(held, 1u);
  CGCairoContextSetSurface(c.get(), first.get(), 4, 4, true);
  EXPECT_EQ(refs(first), held);
  CGContextSetRGBFillColor(c.get(), 1, 1, 1, 1);
  CGContextFillRect(c.get(), CGRectMake(0, 0, 1, 1));
  EXPECT_EQ(PixelAt(first.get(), 0, 0).r, 255);  // top left, flipped
  CGCairoContextSetSurface(c.get(), second.get(), 4, 4, true);
  EXPECT_EQ(refs(first), 1u);
  EXPECT_EQ(refs(second), held);
  c.reset();
  EXPECT_EQ(refs(second), 1u);
}

}  // namespace
}  // namespace cgtest
