// Within a redraw, a fill on whole pixels that would write a colour over
// pixels already holding it is dropped, and nothing else is: each scene is
// drawn through a context in a redraw, and again through one whose redraw
// has ended (so it knows nothing and writes every fill), and the surfaces
// must agree byte for byte. A context whose owner draws only through it
// keeps what it knows from one redraw to the next: the second frame of
// each pair below writes only where the first one drew, the same bytes
// come out, and the region it reports drawn holds every changed pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "cg/cg_cairo_context.h"
#include "cg/context_internal.h"
#include "cg/ns_graphics_context.h"
#include "fixtures.h"

namespace cgtest {
namespace {

constexpr int kWidth = 64, kHeight = 48;

// The colour is set inside a saved state, so it does not leak into the strokes and text a scene
// draws afterwards.
void Fill(CGContextRef c, CGFloat r, CGFloat g, CGFloat b, CGRect rect, CGFloat a = 1) {
  CGContextSaveGState(c);
  CGContextSetRGBFillColor(c, r, g, b, a);
  CGContextFillRect(c, rect);
  CGContextRestoreGState(c);
}

void White(CGContextRef c, CGRect rect) { Fill(c, 1, 1, 1, rect); }

void Background(CGContextRef c) { White(c, CGRectMake(0, 0, kWidth, kHeight)); }

// Strokes in the context's current colour and leaves the line width at 2. With that width the line
// reaches slightly past its end points, which matters when working out which tiles a scene
// touches.
void Diagonal(CGContextRef c, CGFloat x, CGFloat y) {
  CGContextSetLineWidth(c, 2);
  CGContextBeginPath(c);
  CGContextMoveToPoint(c, x, y);
  CGContextAddLineToPoint(c, x + 14, y + 14);
  CGContextStrokePath(c);
}

// Ends the redraw drawing through `c`, as a window does after a view draws.
void EndRedraw(CGContextRef c) {
  // Replacing the current context with none is what ends the redraw. It also has to happen before
  // returning, since `graphics` is a local and must not stay current after it is destroyed.
  NSGraphicsContext graphics(c, true);
  NSGraphicsContext::setCurrentContext(&graphics);
  NSGraphicsContext::setCurrentContext(nullptr);
}

// Paints the whole surface black behind the context's back.
void PaintBlack(cairo_surface_t* surface) {
  // Drawing through a separate cairo context tells the CG context nothing. A white fill wrongly
  // dropped after this leaves black pixels, which the comparison then shows.
  CairoContext cr(cairo_create(surface));
  cairo_set_source_rgb(cr.get(), 0, 0, 0);
  cairo_paint(cr.get());
}

// A scene is drawn twice, on two surfaces. `dropped` is the exact count expected from the context
// that is in a redraw; the other must drop none. Coordinates are in user units, whatever the
// scale.
struct Scene {
  const char* what;
  void (*draw)(CGContextRef c, cairo_surface_t* surface);
  std::size_t dropped;  // fills that must be dropped
  double scale = 1;
};

const Scene kScenes[] = {
    {"cells erased after the background",
     [](CGContextRef c, cairo_surface_t*) {
       Background(c);
       for (int i = 0; i < 4; ++i) White(c, CGRectMake(16 * i, 16, 16, 16));
     },
     4},
    {"a cell a stroke went through",
     [](CGContextRef c, cairo_surface_t*) {
       // The stroke from (17, 17) to (31, 31) stays inside the first cell, so that cell must be
       // written again, and only the one at x = 40 is dropped.
       Background(c);
       Diagonal(c, 17, 17);
       White(c, CGRectMake(16, 16, 16, 16));
       White(c, CGRectMake(40, 0, 16, 16));  // away from the stroke
     },
     1},
    {"a cell a stroke from the cache went through",
     [](CGContextRef c, cairo_surface_t*) {
       // The same line three times, 16 units apart. Each copy must spoil its own cell, so the
       // three erases are written and only the fill at y = 32 is dropped.
       Background(c);
       for (int i = 0; i < 3; ++i) Diagonal(c, 2 + 16 * i, 2);
       for (int i = 0; i < 3; ++i) White(c, CGRectMake(16 * i, 0, 16, 16));
       White(c, CGRectMake(0, 32, 16, 16));
     },
     1},
    {"a box that a stroke only grazes",
     [](CGContextRef c, cairo_surface_t*) {
       // The line runs from (30, 30) to (44, 44) and never touches the small box, but the box lies
       // in a tile within the line's bounds. Knowledge is lost by whole tiles, so the fill is
       // written although it changes nothing.
       Background(c);
       Diagonal(c, 30, 30);
       White(c, CGRectMake(44, 29, 3, 3));  // inside a tile the stroke reached
     },
     0},
    {"a fill in another colour, then white again",
     [](CGContextRef c, cairo_surface_t*) {
       Background(c);
       // Red replaces white in this one tile, so the white over it must be written; the last box,
       // from 4 to 8, lies in a neighbouring tile that stayed white and is dropped.
       Fill(c, 1, 0, 0, CGRectMake(8, 8, 8, 8));
       White(c, CGRectMake(8, 8, 8, 8));
       White(c, CGRectMake(4, 4, 4, 4));
     },
     1},
    {"a new colour over all that was known",
     [](CGContextRef c, cairo_surface_t*) {
       Background(c);
       Fill(c, 0, 0.5, 0, CGRectMake(0, 0, kWidth, kHeight));
       Fill(c, 0, 0.5, 0, CGRectMake(8, 8, 16, 16));
       White(c, CGRectMake(30, 8, 16, 16));
     },
     1},
    {"a box beyond what was filled",
     [](CGContextRef c, cairo_surface_t*) {
       White(c, CGRectMake(0, 0, 32, kHeight));
       // This box spans x = 24 to 40 but the white ends at 32, so half of it is still grey and the
       // fill cannot be dropped.
       White(c, CGRectMake(24, 8, 16, 16));
       White(c, CGRectMake(8, 8, 16, 16));
     },
     1},
    {"boxes off the tiles' edges and partly off the surface",
     [](CGContextRef c, cairo_surface_t*) {
       // The fill covers x 3 to 40 and y 5 to 34. The box at (4, 6) is already white, but its
       // tiles start at 0, outside the fill, so it is written; the tile from 8 to 16 is wholly
       // inside, so that box is dropped.
       White(c, CGRectMake(3, 5, 37, 29));
       White(c, CGRectMake(4, 6, 3, 3));    // its tiles are not all inside the fill
       White(c, CGRectMake(8, 8, 8, 8));    // one whole tile inside
       Background(c);
       White(c, CGRectMake(-8, 40, 20, 20));  // what is on the surface is known
     },
     2},
    {"translucent white",
     [](CGContextRef c, cairo_surface_t*) {
       Background(c);
       // Neither this fill nor the opaque one after it is dropped, even though white over white
       // would look the same.
       Fill(c, 1, 1, 1, CGRectMake(8, 8, 16, 16), 0.5);
       White(c, CGRectMake(8, 8, 16, 16));
     },
     0},
    {"text over the background",
     [](CGContextRef c, cairo_surface_t*) {
       Background(c);
       CGContextSelectFont(c, "Geneva", 12, kCGEncodingMacRoman);
       CGContextSetTextMatrix(c, CGAffineTransformMakeScale(1, -1));
       CGContextShowTextAtPoint(c, 4, 20, "Time", 4);
       White(c, CGRectMake(0, 8, 32, 16));
     },
     0},
    {"a stroke with a shadow",
     [](CGContextRef c, cairo_surface_t*) {
       Background(c);
       CGContextSaveGState(c);
       CGContextSetShadow(c, CGSizeMake(6, -6), 3);
       Diagonal(c, 4, 4);
       CGContextRestoreGState(c);
       White(c, CGRectMake(16, 16, 16, 16));
     },
     0},
    {"exclusive-or",
     [](CGContextRef c, cairo_surface_t*) {
       Background(c);
       CGContextSaveGState(c);
       CGContextSetBlendMode(c, kCGBlendModeXOR);
       // Exclusive-or changes the pixels even where the colour matches, so this fill must be
       // written, and so must the normal white one after the state is restored.
       White(c, CGRectMake(8, 8, 16, 16));
       CGContextRestoreGState(c);
       White(c, CGRectMake(8, 8, 16, 16));
     },
     0},
    {"under a clip that is not a box",
     [](CGContextRef c, cairo_surface_t*) {
       Background(c);
       CGContextSaveGState(c);
       CGContextBeginPath(c);
       CGContextMoveToPoint(c, 0, 0);
       CGContextAddLineToPoint(c, 40, 8);
       CGContextAddLineToPoint(c, 8, 40);
       CGContextClosePath(c);
       CGContextClip(c);
       // Under the triangle a fill reaches only part of its box, so it cannot vouch for whole
       // tiles: the white fill below, and the same one after the clip is gone, are both written.
       // Only the far box at (40, 32) is dropped.
       Fill(c, 0, 0, 1, CGRectMake(0, 0, 32, 32));
       White(c, CGRectMake(0, 0, 16, 16));
       CGContextRestoreGState(c);
       White(c, CGRectMake(0, 0, 16, 16));
       White(c, CGRectMake(40, 32, 16, 16));
     },
     1},
    {"after the redraw has ended",
     [](CGContextRef c, cairo_surface_t* surface) {
       Background(c);
       EndRedraw(c);
       PaintBlack(surface);  // anything may draw between redraws
       White(c, CGRectMake(8, 8, 16, 16));
     },
     0},
    {"after a fresh state",
     [](CGContextRef c, cairo_surface_t* surface) {
       Background(c);
       CGCairoContextResetState(c, true);
       PaintBlack(surface);
       White(c, CGRectMake(8, 8, 16, 16));
     },
     0},
    {"at device scale 2",
     [](CGContextRef c, cairo_surface_t*) {
       Background(c);
       White(c, CGRectMake(8, 8, 16, 16));
       // 4.5 units are 9 device pixels, so the box has whole-pixel edges and can be dropped; at
       // scale 1 it would not.
       White(c, CGRectMake(4.5f, 8, 4, 4));  // whole device pixels
       Diagonal(c, 20, 20);
       White(c, CGRectMake(16, 16, 16, 16));
     },
     2, 2},
};

// Grey matches none of the colours the scenes fill with, so a fill that was wrongly left out shows
// up in the comparison.
CairoSurface Grey(double scale) {
  CairoSurface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(kWidth * scale),
                                            static_cast<int>(kHeight * scale)));
  cairo_surface_set_device_scale(s.get(), scale, scale);
  CairoContext cr(cairo_create(s.get()));
  cairo_set_source_rgb(cr.get(), 0.5, 0.5, 0.5);
  cairo_paint(cr.get());
  return s;
}

TEST(UniformArea, DropsOnlyFillsThatChangeNothing) {
  for (const Scene& k : kScenes) {
    SCOPED_TRACE(k.what);
    CairoSurface ours = Grey(k.scale);
    CairoSurface plain = Grey(k.scale);
    cg::ContextHandle c(CGCairoContextCreate(ours.get(), kWidth, kHeight, true));
    k.draw(c.get(), ours.get());
    EXPECT_EQ(c->taken.fills_dropped, k.dropped);
    c.reset();

    cg::ContextHandle knows_nothing(CGCairoContextCreate(plain.get(), kWidth, kHeight, true));
    // Ending the redraw before anything is drawn makes this the control: the count of 0 below
    // proves it wrote every fill.
    EndRedraw(knows_nothing.get());
    k.draw(knows_nothing.get(), plain.get());
    EXPECT_EQ(knows_nothing->taken.fills_dropped, 0u);
    knows_nothing.reset();

    EXPECT_EQ(PixelDifference(ours.get(), plain.get()), "");
  }
}

// The surface's pixels, row after row.
std::vector<std::uint32_t> SurfacePixels(cairo_surface_t* s) {
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  std::vector<std::uint32_t> out;
  for (int y = 0; y < h; ++y) {
    // Rows are copied one by one because the stride may exceed the width; the result is packed, so
    // pixel (x, y) is at y * width + x.
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s));
    out.insert(out.end(), row, row + w);
  }
  return out;
}

void Ball(CGContextRef c, CGFloat x, CGFloat y) { Fill(c, 0, 0, 0, CGRectMake(x, y, 8, 8)); }

// Both frames go to the same surface, the second over what the first left there.
struct TwoFrames {
  const char* what;
  void (*first)(CGContextRef c);
  void (*second)(CGContextRef c);
  double scale = 1;
};

const TwoFrames kFramePairs[] = {
    {"the same frame again",
     [](CGContextRef c) { Background(c); Diagonal(c, 17, 17); Ball(c, 40, 0); },
     [](CGContextRef c) { Background(c); Diagonal(c, 17, 17); Ball(c, 40, 0); }},
    {"the ball moved",
     [](CGContextRef c) { Background(c); Ball(c, 8, 8); },
     [](CGContextRef c) { Background(c); Ball(c, 20, 26); }},
    {"off the tiles, with text",
     [](CGContextRef c) {
       Background(c);
       Ball(c, 3, 5);
       CGContextSelectFont(c, "Geneva", 12, kCGEncodingMacRoman);
       CGContextSetTextMatrix(c, CGAffineTransformMakeScale(1, -1));
       CGContextShowTextAtPoint(c, 4, 40, "12", 2);
     },
     [](CGContextRef c) {
       Background(c);
       Ball(c, 5, 7);
       CGContextSelectFont(c, "Geneva", 12, kCGEncodingMacRoman);
       CGContextSetTextMatrix(c, CGAffineTransformMakeScale(1, -1));
       CGContextShowTextAtPoint(c, 4, 40, "13", 2);
     }},
    {"the next frame clipped",
     [](CGContextRef c) { Background(c); Ball(c, 8, 8); Ball(c, 40, 30); },
     [](CGContextRef c) {
       // The first frame's ball at (40, 30) lies outside this clip and must survive, while the one
       // at (8, 8) is erased.
       CGContextClipToRect(c, CGRectMake(0, 0, 32, kHeight));
       Background(c);
       Ball(c, 16, 16);
     }},
    {"at device scale 2",
     [](CGContextRef c) { Background(c); Ball(c, 8.5f, 8); Diagonal(c, 30, 20); },
     [](CGContextRef c) { Background(c); Ball(c, 9, 8.5f); Diagonal(c, 30, 20); },
     2},
};

TEST(UniformArea, ASoleWritersNextFrameWritesOnlyWhereTheLastOneDrew) {
  for (const TwoFrames& k : kFramePairs) {
    SCOPED_TRACE(k.what);
    CairoSurface ours = Grey(k.scale);
    CairoSurface plain = Grey(k.scale);
    cg::ContextHandle c(CGCairoContextCreate(ours.get(), kWidth, kHeight, true));
    CGCairoContextSetSoleWriter(c.get(), true);
    cg::ContextHandle knows_nothing(CGCairoContextCreate(plain.get(), kWidth, kHeight, true));
    std::vector<CGCairoPixelBox> region;

    k.first(c.get());
    EndRedraw(c.get());
    // Taking the region here keeps the first frame's boxes, which cover the whole surface, out of
    // the second frame's result.
    CGCairoContextTakeDrawnRegion(c.get(), region);
    EndRedraw(knows_nothing.get());
    k.first(knows_nothing.get());
    const std::vector<std::uint32_t> before = SurfacePixels(ours.get());

    // For a sole writer the reset starts a new redraw without forgetting. The counter runs on over
    // both frames, hence the value noted before the second.
    CGCairoContextResetState(c.get(), true);
    const std::size_t in_part = c->taken.fills_in_part;
    k.second(c.get());
    EndRedraw(c.get());
    CGCairoContextTakeDrawnRegion(c.get(), region);
    EXPECT_GT(c->taken.fills_in_part, in_part) << "the background was written whole";
    CGCairoContextResetState(knows_nothing.get(), true);
    // This must follow the reset, which opens a new redraw in which the control would start
    // learning again.
    EndRedraw(knows_nothing.get());
    k.second(knows_nothing.get());
    EXPECT_EQ(PixelDifference(ours.get(), plain.get()), "");

    const std::vector<std::uint32_t> after = SurfacePixels(ours.get());
    const int width = cairo_image_surface_get_width(ours.get());
    long area = 0;
    // Overlapping boxes count twice, so the sum can only overstate the area. At scale 1 it must
    // stay below 1536 of the 3072 pixels.
    for (const CGCairoPixelBox& b : region) area += long{b.width} * b.height;
    EXPECT_LT(area, long{width} * cairo_image_surface_get_height(ours.get()) / 2);
    // Checks one direction only: the region may hold unchanged pixels, but no changed pixel may
    // lie outside it.
    for (std::size_t i = 0; i < after.size(); ++i) {
      if (after[i] == before[i]) continue;
      const int x = static_cast<int>(i % width), y = static_cast<int>(i / width);
      bool inside = false;
      for (const CGCairoPixelBox& b : region) {
        inside |= x >= b.x && x < b.x + b.width && y >= b.y && y < b.y + b.height;
      }
      ASSERT_TRUE(inside) << "pixel " << x << "," << y << " changed outside the drawn region";
    }
  }
}

TEST(UniformArea, AContextThatIsNoLongerTheSoleWriterForgets) {
  CairoSurface s = Grey(1);
  cg::ContextHandle c(CGCairoContextCreate(s.get(), kWidth, kHeight, true));
  CGCairoContextSetSoleWriter(c.get(), true);
  Background(c.get());
  EndRedraw(c.get());
  // Giving up sole writing must discard what the finished redraw left known, or the background
  // below would be skipped over the black.
  CGCairoContextSetSoleWriter(c.get(), false);
  PaintBlack(s.get());
  CGCairoContextResetState(c.get(), true);
  Background(c.get());
  EXPECT_EQ(c->taken.fills_dropped, 0u);
  EXPECT_EQ(c->taken.fills_in_part, 0u);
  cairo_surface_flush(s.get());
  EXPECT_EQ(*reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s.get())), 0xffffffffu);
}

}  // namespace
}  // namespace cgtest
