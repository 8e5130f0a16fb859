// A path drawn again, or text shown again, comes from the context's kept
// coverage with exactly the pixels Cairo gives it, and only where that
// holds. Each case draws one
// shape at several places through one context (so repeats can come from
// the cache) and through a fresh context for each place (so every drawing
// takes Cairo's way), and compares the two surfaces byte for byte.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <iterator>

#include "cg/context_internal.h"
#include "fixtures.h"

namespace cgtest {
namespace {

constexpr int kWidth = 64, kHeight = 56;

enum class Shape {
  kDiagonal, kRising, kTriangle, kStar, kCurve, kQuadCurve, kFrame, kRectOffPixels
};

struct Scene {
  cairo_format_t format = CAIRO_FORMAT_ARGB32;
  double scale = 1;
  bool transparent = false;  // a cleared surface instead of an opaque one
  CGFloat tx = 0, ty = 0, sx = 1, sy = 1, turn = 0;
  CGRect clip = {};        // empty width: none
  bool clip_to_path = false;
  CGBlendMode blend = kCGBlendModeNormal;
  bool shadow = false;
  CGFloat r = 0, g = 0, b = 0, a = 1;
  CGFloat line_width = 2;
};

struct PathCase {
  const char* what;
  Shape shape;
  Scene setup;
  bool from_coverage;  // whether repeats must come from the cache
};

// Where each case draws its shape: four places whole pixels apart, one off
// them by fractions, one partly off the surface.
constexpr CGPoint kPlaces[] = {{6, 6}, {24, 6}, {6, 26}, {26, 28}, {40.5f, 12.25f}, {-3, 42}};

void DrawShape(CGContextRef c, Shape shape, CGFloat x, CGFloat y) {
  switch (shape) {
    case Shape::kDiagonal:
    case Shape::kRising:
      CGContextBeginPath(c);
      CGContextMoveToPoint(c, x, shape == Shape::kDiagonal ? y : y + 14);
      CGContextAddLineToPoint(c, x + 14, shape == Shape::kDiagonal ? y + 14 : y);
      CGContextStrokePath(c);
      break;
    case Shape::kTriangle:
      CGContextBeginPath(c);
      CGContextMoveToPoint(c, x, y);
      CGContextAddLineToPoint(c, x + 13, y + 3);
      CGContextAddLineToPoint(c, x + 4, y + 12.5f);
      CGContextClosePath(c);
      CGContextFillPath(c);
      break;
    case Shape::kStar:
      CGContextBeginPath(c);
      CGContextMoveToPoint(c, x + 7, y);
      CGContextAddLineToPoint(c, x + 11, y + 13);
      CGContextAddLineToPoint(c, x, y + 5);
      CGContextAddLineToPoint(c, x + 14, y + 5);
      CGContextAddLineToPoint(c, x + 3, y + 13);
      CGContextClosePath(c);
      CGContextEOFillPath(c);
      break;
    case Shape::kCurve:
      CGContextBeginPath(c);
      CGContextMoveToPoint(c, x, y + 12);
      CGContextAddCurveToPoint(c, x + 2, y - 3, x + 12, y - 3, x + 14, y + 12);
      CGContextStrokePath(c);
      break;
    case Shape::kQuadCurve:
      CGContextBeginPath(c);
      CGContextMoveToPoint(c, x, y + 12);
      CGContextAddQuadCurveToPoint(c, x + 7, y - 6, x + 14, y + 12);
      CGContextStrokePath(c);
      break;
    case Shape::kFrame:
      CGContextStrokeRect(c, CGRectMake(x + 1, y + 1, 12, 10));
      break;
    case Shape::kRectOffPixels:
      CGContextFillRect(c, CGRectMake(x + 0.5f, y + 0.25f, 11, 9.5f));
      break;
  }
}

void Prepare(CGContextRef c, const Scene& s) {
  CGContextTranslateCTM(c, s.tx, s.ty);
  CGContextScaleCTM(c, s.sx, s.sy);
  CGContextRotateCTM(c, s.turn);
  if (s.clip.width != 0) CGContextClipToRect(c, s.clip);
  if (s.clip_to_path) {
    CGContextBeginPath(c);
    CGContextMoveToPoint(c, 0, 0);
    CGContextAddLineToPoint(c, kWidth, 4);
    CGContextAddLineToPoint(c, 8, kHeight);
    CGContextClosePath(c);
    CGContextClip(c);
  }
  CGContextSetBlendMode(c, s.blend);
  if (s.shadow) CGContextSetShadow(c, CGSizeMake(2, -2), 2);
  CGContextSetRGBStrokeColor(c, s.r, s.g, s.b, s.a);
  CGContextSetRGBFillColor(c, s.r, s.g, s.b, s.a);
  CGContextSetLineWidth(c, s.line_width);
}

CairoSurface Background(const Scene& s) {
  CairoSurface surface(cairo_image_surface_create(s.format, static_cast<int>(kWidth * s.scale),
                                                  static_cast<int>(kHeight * s.scale)));
  cairo_surface_set_device_scale(surface.get(), s.scale, s.scale);
  if (!s.transparent) {
    CairoContext cr(cairo_create(surface.get()));
    cairo_set_source_rgb(cr.get(), 0.9, 0.95, 1);
    cairo_paint(cr.get());
  }
  return surface;
}

cg::ContextHandle ContextOver(const CairoSurface& surface, const Scene& s) {
  cg::ContextHandle c(CGCairoContextCreate(surface.get(), kWidth, kHeight, true));
  Prepare(c.get(), s);
  return c;
}

struct BothWays {
  std::size_t from_coverage;  // paths and texts of the one context that came from its caches
  std::string difference;     // between the two surfaces; empty when none
};

// Makes `count` drawings (`draw` with their index) on a surface of the
// scene: all through one context, and on another surface each through a
// fresh context, where every drawing takes Cairo's way.
BothWays DrawBothWays(const Scene& s, int count,
                      const std::function<void(CGContextRef, int)>& draw) {
  CairoSurface ours = Background(s);
  CairoSurface general = Background(s);
  cg::ContextHandle c = ContextOver(ours, s);
  for (int i = 0; i < count; ++i) draw(c.get(), i);
  BothWays result{c->taken.paths_from_coverage + c->taken.texts_from_coverage, ""};
  c.reset();
  for (int i = 0; i < count; ++i) {
    cg::ContextHandle fresh = ContextOver(general, s);
    draw(fresh.get(), i);
    EXPECT_EQ(fresh->taken.paths_from_coverage + fresh->taken.texts_from_coverage, 0u);
  }
  result.difference = PixelDifference(ours.get(), general.get());
  return result;
}

TEST(CoverageCache, SamePixelsAsCairoWhereverItApplies) {
  Scene translucent;
  translucent.r = 0.8f, translucent.g = 0.2f, translucent.b = 0.4f, translucent.a = 0.45f;
  const auto with = [](auto change) {
    Scene s;
    change(s);
    return s;
  };
  const PathCase cases[] = {
      {"a 2-pixel diagonal", Shape::kDiagonal, {}, true},
      {"a rising diagonal", Shape::kRising, {}, true},
      {"in a translucent colour", Shape::kDiagonal, translucent, false},
      {"on a transparent surface", Shape::kRising, with([](Scene& s) { s.transparent = true; }),
       true},
      {"in a translucent colour on a transparent surface", Shape::kTriangle,
       with([&](Scene& s) { s = translucent, s.transparent = true; }), false},
      {"a hairline", Shape::kDiagonal, with([](Scene& s) { s.line_width = 1; }), true},
      {"a wide line", Shape::kDiagonal, with([](Scene& s) { s.line_width = 5; }), true},
      {"a line 3 wide", Shape::kDiagonal, with([](Scene& s) { s.line_width = 3; }), true},
      {"a line 3 wide in red", Shape::kDiagonal,
       with([](Scene& s) { s.line_width = 3, s.r = 1; }), true},
      {"at device scale 2", Shape::kDiagonal, with([](Scene& s) { s.scale = 2; }), true},
      {"moved by whole pixels", Shape::kStar, with([](Scene& s) { s.tx = 5, s.ty = -3; }), true},
      {"moved by half a pixel", Shape::kDiagonal, with([](Scene& s) { s.tx = 0.5f, s.ty = 0.25f; }),
       true},
      {"moved off Cairo's grid", Shape::kDiagonal, with([](Scene& s) { s.tx = 0.1f; }), false},
      {"scaled by 1.5", Shape::kCurve, with([](Scene& s) { s.sx = s.sy = 1.5f; }), true},
      {"turned", Shape::kDiagonal, with([](Scene& s) { s.turn = 0.3f; }), false},
      {"a filled triangle", Shape::kTriangle, {}, true},
      {"an even-odd star", Shape::kStar, {}, true},
      {"a curve", Shape::kCurve, {}, true},
      {"a quadratic curve, whose control points fall off Cairo's grid", Shape::kQuadCurve, {},
       false},
      {"a framed rectangle", Shape::kFrame, {}, true},
      {"a rectangle filled off pixel edges", Shape::kRectOffPixels, {}, true},
      {"clipped by a box that cuts some places", Shape::kDiagonal,
       with([](Scene& s) { s.clip = CGRectMake(0, 0, 60, 26); }), true},
      {"clipped by a box off pixel edges", Shape::kTriangle,
       with([](Scene& s) { s.clip = CGRectMake(0.5f, 0, 60, 26); }), false},
      {"clipped by a path", Shape::kDiagonal, with([](Scene& s) { s.clip_to_path = true; }), false},
      {"multiplied", Shape::kTriangle, with([](Scene& s) { s.blend = kCGBlendModeMultiply; }),
       false},
      {"exclusive-or", Shape::kDiagonal, with([](Scene& s) { s.blend = kCGBlendModeXOR; }), false},
      {"screened", Shape::kStar, with([](Scene& s) { s.blend = kCGBlendModeScreen, s.r = 0.5f; }),
       false},
      {"with a shadow", Shape::kDiagonal, with([](Scene& s) { s.shadow = true; }), false},
      {"on an RGB24 surface", Shape::kDiagonal,
       with([](Scene& s) { s.format = CAIRO_FORMAT_RGB24; }), false},
  };
  for (const PathCase& k : cases) {
    SCOPED_TRACE(k.what);
    constexpr int kCount = 2 * static_cast<int>(std::size(kPlaces));  // every place twice
    const BothWays drawn = DrawBothWays(k.setup, kCount, [&](CGContextRef c, int i) {
      const CGPoint p = kPlaces[static_cast<std::size_t>(i) % std::size(kPlaces)];
      DrawShape(c, k.shape, p.x, p.y);
    });
    EXPECT_EQ(drawn.from_coverage > 0, k.from_coverage);
    EXPECT_EQ(drawn.difference, "");
  }
}

// A shape that the surface's edge or the clip cuts, drawn again and again
// in its one place (a bumper along the window's edge), comes from coverage
// kept for that place, with Cairo's clipped pixels.
TEST(CoverageCache, AShapeCutByAnEdgeIsKeptForItsPlace) {
  Scene clipped;
  clipped.clip = CGRectMake(0, 0, 60, 26);
  struct Cut {
    const char* what;
    Scene scene;
    CGPoint at;
  };
  const Cut cuts[] = {
      {"by the surface's left edge", {}, {-3, 20}},
      {"by the surface's bottom edge", {}, {20, 48}},
      {"by the clip", clipped, {20, 18}},
  };
  for (const Cut& k : cuts) {
    SCOPED_TRACE(k.what);
    const BothWays drawn = DrawBothWays(k.scene, 6, [&](CGContextRef c, int i) {
      DrawShape(c, i % 2 ? Shape::kStar : Shape::kDiagonal, k.at.x, k.at.y);
    });
    EXPECT_GT(drawn.from_coverage, 0u);
    EXPECT_EQ(drawn.difference, "");
  }
}

// A path kept from before is not the path of a later drawing that only
// looks alike: another width, another colour, another shape.
TEST(CoverageCache, KeepsEachPathApartFromItsNeighbours) {
  const BothWays drawn = DrawBothWays({}, 48, [](CGContextRef c, int i) {
    CGContextSetLineWidth(c, i % 3 == 0 ? 2 : 3);
    CGContextSetRGBStrokeColor(c, i % 2 ? 1 : 0, 0, 0, 1);
    DrawShape(c, i % 4 == 3 ? Shape::kRising : Shape::kDiagonal, 5 + 4 * (i % 8), 5 + 4 * (i / 8));
  });
  EXPECT_GT(drawn.from_coverage, 0u);
  EXPECT_EQ(drawn.difference, "");
}

// A path that went through a rectangle fill made by Cairo (which sets the
// current path aside and puts it back through a copy) is painted as Cairo
// has it, and a path begun under one transform and finished under another
// is Cairo's alone; only the rectangle, the same each time, comes from the
// cache.
TEST(CoverageCache, PathsSetAsideOrMovedHalfwayTakeCairosWay) {
  Scene s;
  CairoSurface ours = Background(s);
  cg::ContextHandle c(CGCairoContextCreate(ours.get(), kWidth, kHeight, true));
  CGContextSetLineWidth(c.get(), 2);
  for (int round = 0; round < 3; ++round) {
    CGContextBeginPath(c.get());
    CGContextMoveToPoint(c.get(), 4, 4 + round * 10);
    CGContextAddLineToPoint(c.get(), 18, 10 + round * 10);
    CGContextFillRect(c.get(), CGRectMake(40.5f, 2, 3, 3));  // off pixel edges: through a path
    CGContextStrokePath(c.get());
    CGContextBeginPath(c.get());
    CGContextMoveToPoint(c.get(), 24, 4 + round * 10);
    CGContextTranslateCTM(c.get(), 1, 0);
    CGContextAddLineToPoint(c.get(), 38, 10 + round * 10);
    CGContextStrokePath(c.get());
  }
  EXPECT_EQ(c->taken.paths_from_coverage, 2u);
}

struct TextCase {
  const char* what;
  const char* face;
  const char* text;
  Scene setup;
  bool from_coverage;
  CGTextDrawingMode mode = kCGTextFill;
};

// Text shown at every place twice, over a background with colour in it, so
// that a composite rounded otherwise than Cairo's shows.
TEST(CoverageCache, TextShownAgainHasCairosPixels) {
  Scene dark;
  dark.r = 0.1f, dark.g = 0.3f, dark.b = 0.7f;
  const auto with = [](auto change) {
    Scene s;
    change(s);
    return s;
  };
  const TextCase cases[] = {
      {"a clock's digits", "Geneva", "12:34", {}, true},
      {"a word in colour", "Geneva", "by you", dark, true},
      {"bold, with glyphs close together", "Geneva Bold", "WAVw", {}, true},
      {"italic, whose glyphs overlap", "Times Italic", "ffff/AV", {}, true},
      {"at device scale 2", "Geneva", "Time 9", with([](Scene& s) { s.scale = 2; }), true},
      {"moved by a fraction", "Geneva", "Time 9", with([](Scene& s) { s.tx = 0.3f, s.ty = 0.7f; }),
       true},
      {"scaled", "Geneva", "Ti 9", with([](Scene& s) { s.sx = 1.25f, s.sy = 1.25f; }), true},
      {"turned", "Geneva", "Time 9", with([](Scene& s) { s.turn = 0.2f; }), true},
      {"in a translucent colour", "Geneva", "Time 9",
       with([](Scene& s) { s.r = 1, s.a = 0.5f; }), false},
      {"on a transparent surface", "Geneva", "Time 9", with([](Scene& s) { s.transparent = true; }),
       true},
      {"exclusive-or", "Geneva", "Time 9", with([](Scene& s) { s.blend = kCGBlendModeXOR; }),
       false},
      {"with a shadow", "Geneva", "Time 9", with([](Scene& s) { s.shadow = true; }), false},
      {"clipped by a box that cuts some places", "Geneva", "Time 9",
       with([](Scene& s) { s.clip = CGRectMake(0, 0, 60, 30); }), true},
      {"clipped by a path", "Geneva", "Time 9", with([](Scene& s) { s.clip_to_path = true; }),
       false},
      {"on an RGB24 surface", "Geneva", "Time 9",
       with([](Scene& s) { s.format = CAIRO_FORMAT_RGB24; }), false},
      {"stroked", "Geneva", "Time 9", {}, false, kCGTextStroke},
  };
  for (const TextCase& k : cases) {
    SCOPED_TRACE(k.what);
    constexpr int kCount = 2 * static_cast<int>(std::size(kPlaces));
    const BothWays drawn = DrawBothWays(k.setup, kCount, [&](CGContextRef c, int i) {
      const CGPoint p = kPlaces[static_cast<std::size_t>(i) % std::size(kPlaces)];
      CGContextSelectFont(c, k.face, 11, kCGEncodingMacRoman);
      CGContextSetTextMatrix(c, CGAffineTransformMakeScale(1, -1));
      CGContextSetTextDrawingMode(c, k.mode);
      CGContextShowTextAtPoint(c, p.x, p.y + 10, k.text, std::strlen(k.text));
    });
    EXPECT_EQ(drawn.from_coverage > 0, k.from_coverage);
    EXPECT_EQ(drawn.difference, "");
  }
}

}  // namespace
}  // namespace cgtest
