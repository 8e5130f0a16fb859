// The display list against a full redraw: random sequences of frames, each
// a random list of drawings of every kind (fills, strokes, curves, text,
// images; translucent, exclusive-or, multiplied, shadowed; clipped to
// boxes and to curves; under translations, scales and turns), changed
// between frames by insertions, removals, reorderings and small moves,
// with drawing at once between some frames. After every frame the surface
// of the context that replays only what differs holds the bytes of a
// fresh surface drawn whole, and its damage holds every pixel that changed.
// A deliberate fault in the list (an item's pixels taken a pixel short, a
// tile drawn into at once left unmarked) makes the comparison fail.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "cg/cg_cairo_context.h"
#include "cg/context_internal.h"
#include "cg/display_list_internal.h"
#include "fixtures.h"

namespace cgtest {
namespace {

constexpr int kWidth = 72, kHeight = 56;  // points

enum class Shape { kFillRect, kStrokeRect, kCurve, kEvenOdd, kStroke, kText, kImage };

// One drawing, in its own saved state.
struct Op {
  Shape shape;
  float x, y, w, h;
  float r, g, b, a;
  float line_width;
  CGBlendMode blend;
  int transform;  // 0 none, 1 a fractional shift, 2 a scale, 3 a turn
  int clip;       // 0 none, 1 a box on whole points, 2 a box off them, 3 an ellipse
  bool shadow;
};

Op RandomOp(std::mt19937& rng) {
  auto uniform = [&](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng);
  };
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  Op op;
  op.shape = static_cast<Shape>(pick(7));
  // Mostly on whole points, as a game's cells are, sometimes between.
  const bool whole = pick(3) != 0;
  op.x = whole ? float(pick(kWidth)) - 4 : uniform(-4, kWidth);
  op.y = whole ? float(pick(kHeight)) - 4 : uniform(-4, kHeight);
  op.w = whole ? float(1 + pick(24)) : uniform(0.5f, 24);
  op.h = whole ? float(1 + pick(20)) : uniform(0.5f, 20);
  op.r = uniform(0, 1);
  op.g = uniform(0, 1);
  op.b = uniform(0, 1);
  op.a = pick(3) ? 1 : uniform(0.1f, 0.9f);
  op.line_width = pick(2) ? 1 : uniform(0.5f, 4);
  const CGBlendMode blends[] = {kCGBlendModeNormal, kCGBlendModeNormal, kCGBlendModeNormal,
                                kCGBlendModeXOR, kCGBlendModeMultiply, kCGBlendModeScreen};
  op.blend = blends[pick(6)];
  op.transform = pick(5) ? 0 : 1 + pick(3);
  op.clip = pick(4) ? 0 : 1 + pick(3);
  op.shadow = pick(12) == 0;
  return op;
}

// A small image of every alpha, made once.
CGImageRef Picture() {
  static cg::ImageHandle image = PngFromBytes(EncodePng({5, 4, 6, 8}, [](int x, int y) {
    return Rgba16{std::uint16_t(x * 13000), std::uint16_t(y * 20000), 30000,
                  std::uint16_t(20000 + 10000 * x)};
  }));
  return image.get();
}

void Draw(CGContextRef c, const Op& op) {
  CGContextSaveGState(c);
  switch (op.transform) {
    case 1: CGContextTranslateCTM(c, 0.37f, -0.61f); break;
    case 2: CGContextScaleCTM(c, 1.3f, 0.8f); break;
    case 3:
      CGContextTranslateCTM(c, op.x, op.y);
      CGContextRotateCTM(c, 0.4f);
      CGContextTranslateCTM(c, -op.x, -op.y);
      break;
    default: break;
  }
  switch (op.clip) {
    case 1: CGContextClipToRect(c, CGRectMake(op.x + 2, op.y - 3, 13, 17)); break;
    case 2: CGContextClipToRect(c, CGRectMake(op.x + 1.5f, op.y + 0.25f, 9.3f, 11.6f)); break;
    case 3: {
      const CGFloat cx = op.x + op.w / 2, cy = op.y + op.h / 2;
      CGContextMoveToPoint(c, cx - 8, cy);
      CGContextAddCurveToPoint(c, cx - 8, cy - 10, cx + 8, cy - 10, cx + 8, cy);
      CGContextAddCurveToPoint(c, cx + 8, cy + 10, cx - 8, cy + 10, cx - 8, cy);
      CGContextClip(c);
      break;
    }
    default: break;
  }
  if (op.shadow) {
    const cg::ColorSpaceHandle space(CGColorSpaceCreateDeviceRGB());
    const CGFloat k[] = {0.1f, 0.1f, 0.3f, 0.6f};
    const cg::ColorHandle color(CGColorCreate(space.get(), k));
    CGContextSetShadowWithColor(c, CGSizeMake(2, -3), 1.5f, color.get());
  }
  CGContextSetBlendMode(c, op.blend);
  CGContextSetRGBFillColor(c, op.r, op.g, op.b, op.a);
  CGContextSetRGBStrokeColor(c, op.b, op.r, op.g, op.a);
  CGContextSetLineWidth(c, op.line_width);
  const CGRect rect = CGRectMake(op.x, op.y, op.w, op.h);
  switch (op.shape) {
    case Shape::kFillRect: CGContextFillRect(c, rect); break;
    case Shape::kStrokeRect: CGContextStrokeRect(c, rect); break;
    case Shape::kCurve:
    case Shape::kEvenOdd:
      CGContextMoveToPoint(c, op.x, op.y);
      CGContextAddCurveToPoint(c, op.x + op.w, op.y - 5, op.x + op.w + 4, op.y + op.h, op.x, op.y + op.h);
      CGContextAddLineToPoint(c, op.x + op.w, op.y + op.h / 3);
      CGContextClosePath(c);
      if (op.shape == Shape::kCurve) {
        CGContextFillPath(c);
      } else {
        CGContextEOFillPath(c);
      }
      break;
    case Shape::kStroke:
      CGContextMoveToPoint(c, op.x, op.y);
      CGContextAddLineToPoint(c, op.x + op.w, op.y + op.h);
      CGContextAddQuadCurveToPoint(c, op.x, op.y + op.h, op.x + 3, op.y + 1);
      CGContextStrokePath(c);
      break;
    case Shape::kText:
      CGContextSelectFont(c, "Geneva", 6 + op.h / 2, kCGEncodingMacRoman);
      CGContextSetTextMatrix(c, CGAffineTransformMakeScale(1, -1));
      CGContextShowTextAtPoint(c, op.x, op.y + op.h, "Ag7", 3);
      break;
    case Shape::kImage: CGContextDrawImage(c, rect, Picture()); break;
  }
  CGContextRestoreGState(c);
}

// Changes `ops` a little, as one frame of a game changes the next.
void Change(std::vector<Op>& ops, std::mt19937& rng) {
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  const int changes = 1 + pick(3);
  for (int i = 0; i < changes; ++i) {
    const int n = static_cast<int>(ops.size());
    switch (pick(5)) {
      case 0: ops.insert(ops.begin() + pick(n + 1), RandomOp(rng)); break;
      case 1:
        if (n > 1) ops.erase(ops.begin() + pick(n));
        break;
      case 2:
        if (n > 1) std::swap(ops[std::size_t(pick(n))], ops[std::size_t(pick(n))]);
        break;
      case 3:
        if (n > 0) {
          Op& op = ops[std::size_t(pick(n))];
          op.x += float(pick(5) - 2);
          op.y += float(pick(3) - 1);
        }
        break;
      default:
        if (n > 0) ops[std::size_t(pick(n))].a = pick(2) ? 1 : 0.5f;
        break;
    }
  }
}

CairoSurface WhiteSurface(int scale) {
  CairoSurface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth * scale, kHeight * scale));
  cairo_surface_set_device_scale(s.get(), scale, scale);
  const CairoContext cr(cairo_create(s.get()));
  cairo_set_source_rgb(cr.get(), 1, 1, 1);
  cairo_paint(cr.get());
  return s;
}

std::vector<std::uint32_t> PixelsOf(cairo_surface_t* s) {
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  std::vector<std::uint32_t> out(std::size_t(w) * h);
  for (int y = 0; y < h; ++y) {
    std::memcpy(&out[std::size_t(y) * w],
                cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s), w * 4u);
  }
  return out;
}

// A context on `window` of `width` × `height` points that is its only
// writer, as a window's is: the one whose frames are recorded.
cg::ContextHandle WindowContext(cairo_surface_t* window, int width = kWidth, int height = kHeight,
                                bool flipped = true) {
  cg::ContextHandle c(CGCairoContextCreate(window, width, height, flipped));
  CGCairoContextSetSoleWriter(c.get(), true);
  return c;
}

// Records one frame of `draw` on `c` and gives the damage it leaves.
template <class Draw>
PixelRegion Frame(CGContextRef c, Draw draw) {
  PixelRegion damage;
  CGCairoContextBeginFrame(c);
  draw(c);
  CGCairoContextTakeDamage(c, damage);
  return damage;
}

// What `draw` leaves drawn at once, whole, over white at `scale`: what a
// frame's replay must come to.
template <class Draw>
CairoSurface FullRedraw(int scale, bool flipped, Draw draw) {
  CairoSurface whole = WhiteSurface(scale);
  const cg::ContextHandle full(CGCairoContextCreate(whole.get(), kWidth, kHeight, flipped));
  draw(full.get());
  return whole;
}

// The pixels of the boxes of `region`, which do not overlap.
int Area(const PixelRegion& region) {
  int area = 0;
  for (const PixelRect& r : region) area += r.width * r.height;
  return area;
}

struct Outcome {
  int frames_differing = 0;  // from a full redraw
  int pixels_outside_damage = 0;
};

// Plays `frames` frames from `seed` at `scale` and counts what went wrong.
Outcome Play(unsigned seed, int scale, int frames) {
  std::mt19937 rng(seed);
  const CairoSurface window = WhiteSurface(scale);
  const cg::ContextHandle c = WindowContext(window.get());
  std::vector<Op> ops;
  for (int i = 0; i < 12; ++i) ops.push_back(RandomOp(rng));
  Outcome outcome;
  std::vector<std::uint32_t> before = PixelsOf(window.get());
  for (int frame = 0; frame < frames; ++frame) {
    // Now and then something draws at once between frames, as a context
    // kept after its redraw does.
    if (std::uniform_int_distribution<int>(0, 3)(rng) == 0) {
      CGCairoContextResetState(c.get(), true);
      Draw(c.get(), RandomOp(rng));
    }
    const auto draw_all = [&ops](CGContextRef into) {
      for (const Op& op : ops) Draw(into, op);
    };
    const PixelRegion damage = Frame(c.get(), draw_all);
    const CairoSurface whole = FullRedraw(scale, true, draw_all);
    const std::vector<std::uint32_t> got = PixelsOf(window.get()), want = PixelsOf(whole.get());
    if (got != want) ++outcome.frames_differing;
    const int w = kWidth * scale;
    for (std::size_t i = 0; i < got.size(); ++i) {
      if (got[i] == before[i]) continue;
      const int x = int(i) % w, y = int(i) / w;
      bool inside = false;
      for (const PixelRect& r : damage) {
        inside |= x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
      }
      outcome.pixels_outside_damage += !inside;
    }
    before = got;
    Change(ops, rng);
  }
  return outcome;
}

TEST(DisplayList, EveryFrameIsAFullRedrawAndItsDamageHoldsEveryChange) {
  for (int scale : {1, 2}) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
      const Outcome o = Play(seed, scale, 40);
      EXPECT_EQ(o.frames_differing, 0) << "seed " << seed << ", scale " << scale;
      EXPECT_EQ(o.pixels_outside_damage, 0) << "seed " << seed << ", scale " << scale;
    }
  }
}

// The comparison above sees a list that is wrong: each fault, switched on
// for the test, makes some frame differ from a full redraw.
TEST(DisplayList, AFaultInTheListIsSeen) {
  struct Fault {
    const char* what;
    bool cg::DisplayListFaults::*flag;
  };
  const Fault faults[] = {
      {"an item's pixels one short on the right", &cg::DisplayListFaults::bounds_short},
      {"a tile drawn into at once not marked stale", &cg::DisplayListFaults::stale_unmarked},
      {"an item new to the frame not marked stale", &cg::DisplayListFaults::changed_unmarked},
      {"the damage not widened to hold what crosses its edge", &cg::DisplayListFaults::unwidened},
  };
  for (const Fault& fault : faults) {
    cg::Faults().*fault.flag = true;
    int differing = 0;
    for (unsigned seed = 1; seed <= 6; ++seed) differing += Play(seed, 1, 40).frames_differing;
    cg::Faults().*fault.flag = false;
    EXPECT_GT(differing, 0) << fault.what;
  }
}

// A board of cells, each a saved state around a fill of its own colour,
// as a game's field is drawn: `cells` holds each cell's column, row and
// grey.
struct Cell {
  int column, row;
  float grey;
};

std::vector<Cell> Board() {
  std::vector<Cell> cells;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 8; ++column) cells.push_back({column, row, (column + row) % 3 / 2.0f});
  }
  return cells;
}

void DrawBoard(CGContextRef c, const std::vector<Cell>& cells) {
  for (const Cell& cell : cells) {
    CGContextSaveGState(c);
    CGContextSetRGBFillColor(c, cell.grey, cell.grey, 1, 1);
    CGContextFillRect(c, CGRectMake(cell.column * 16, cell.row * 16, 16, 16));
    CGContextRestoreGState(c);
  }
}

// Items are matched with the last frame's in order, whatever their place in
// the list: a frame damages only the cells it changed, even where an item
// comes in or goes before all the others, and its pixels are a full
// redraw's.
TEST(DisplayList, AFrameDamagesOnlyTheCellsItChanged) {
  struct Case {
    const char* what;
    void (*change)(std::vector<Cell>&);
    int damaged_pixels;
  };
  const Case cases[] = {
      {"nothing", [](std::vector<Cell>&) {}, 0},
      {"one cell recoloured", [](std::vector<Cell>& b) { b[13].grey = 0.25f; }, 256},
      {"a cell drawn over the first, before all",
       [](std::vector<Cell>& b) { b.insert(b.begin(), Cell{0, 0, 0.25f}); }, 256},
      {"a cell drawn twice, once first", [](std::vector<Cell>& b) { b.insert(b.begin(), b[20]); }, 256},
      {"a cell gone from the middle", [](std::vector<Cell>& b) { b.erase(b.begin() + 17); }, 256},
      {"two cells changing places", [](std::vector<Cell>& b) { std::swap(b[3].grey, b[28].grey); }, 512},
  };
  for (const Case& test : cases) {
    const CairoSurface window(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 128, 64));
    const cg::ContextHandle c = WindowContext(window.get(), 128, 64);
    std::vector<Cell> board = Board();
    const auto draw_board = [&board](CGContextRef into) { DrawBoard(into, board); };
    for (int frame = 0; frame < 2; ++frame) Frame(c.get(), draw_board);
    test.change(board);
    const PixelRegion damage = Frame(c.get(), draw_board);
    EXPECT_EQ(Area(damage), test.damaged_pixels) << test.what;

    const CairoSurface whole(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 128, 64));
    {
      const cg::ContextHandle full(CGCairoContextCreate(whole.get(), 128, 64, true));
      CGContextSetRGBFillColor(full.get(), 1, 1, 1, 1);
      CGContextFillRect(full.get(), CGRectMake(0, 0, 128, 64));
      DrawBoard(full.get(), board);
    }
    EXPECT_EQ(PixelsOf(window.get()), PixelsOf(whole.get())) << test.what;
  }
}

// Strokes of lines on Cairo's 1/256 grid, opaque and unturned, are painted
// in a replay from the coverage of the first of their shape, shifted by
// whole pixels: over translucent fills, at scales 1 and 2, in flipped and
// unflipped contexts, the bytes are those of Cairo stroking each one.
TEST(DisplayList, StrokesFromOneMaskAreCairosStrokes) {
  for (int scale : {1, 2}) {
    for (bool flipped : {true, false}) {
      for (unsigned seed = 1; seed <= 4; ++seed) {
        std::mt19937 rng(seed * 7 + unsigned(scale) + (flipped ? 100 : 0));
        auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
        struct Line {
          float x, y, dx, dy, width, r, g, b;
        };
        std::vector<Line> shapes;
        for (int i = 0; i < 3; ++i) {
          shapes.push_back({pick(16) / 4.0f, pick(16) / 4.0f, float(pick(13) - 6), float(pick(13) - 6),
                            1 + pick(4) / 2.0f, 0, 0, 0});
        }
        std::vector<Line> lines;
        for (int i = 0; i < 24; ++i) {
          Line l = shapes[std::size_t(pick(3))];
          // Inside the window with the reach of the widest joins to spare.
          l.x += float(28 + pick(12));
          l.y += float(24 + pick(6));
          l.r = pick(256) / 255.0f, l.g = pick(2), l.b = pick(256) / 255.0f;
          lines.push_back(l);
        }
        std::vector<Op> under;
        for (int i = 0; i < 6; ++i) {
          Op op = RandomOp(rng);
          op.shape = Shape::kFillRect;
          op.a = 0.5f;
          op.shadow = false;
          under.push_back(op);
        }
        const auto draw = [&](CGContextRef c) {
          for (const Op& op : under) Draw(c, op);
          for (const Line& l : lines) {
            CGContextSaveGState(c);
            CGContextSetLineWidth(c, l.width);
            CGContextSetRGBStrokeColor(c, l.r, l.g, l.b, 1);
            CGContextMoveToPoint(c, l.x, l.y);
            CGContextAddLineToPoint(c, l.x + l.dx, l.y + l.dy);
            CGContextStrokePath(c);
            CGContextRestoreGState(c);
          }
        };
        const CairoSurface window = WhiteSurface(scale);
        const cg::ContextHandle c = WindowContext(window.get(), kWidth, kHeight, flipped);
        Frame(c.get(), draw);
        EXPECT_FALSE(c->frames.stroke_masks.empty());

        const CairoSurface whole = FullRedraw(scale, flipped, draw);
        EXPECT_EQ(PixelsOf(window.get()), PixelsOf(whole.get()))
            << "seed " << seed << ", scale " << scale << (flipped ? ", flipped" : "");
      }
    }
  }
}

// An item that is not a box fill is drawn whole in a replay, so a change
// under one end of it must draw it again everywhere it reaches: the damage
// is widened to hold it, and with it every item it then meets. Each case
// crosses the edge of one changed 8 x 8 tile; without the widening the
// surface is no longer a full redraw.
TEST(DisplayList, DamageWidensToHoldWholeWhatCrossesItsEdge) {
  struct Case {
    const char* what;
    void (*draw)(CGContextRef);
  };
  const Case cases[] = {
      {"a translucent stroke",
       [](CGContextRef c) {
         CGContextSetRGBStrokeColor(c, 0.2f, 0.4f, 0.9f, 0.5f);
         CGContextSetLineWidth(c, 2.5f);
         CGContextMoveToPoint(c, 3, 3);
         CGContextAddLineToPoint(c, 40, 29);
         CGContextStrokePath(c);
       }},
      {"a translucent curve, then a stroke it meets",
       [](CGContextRef c) {
         CGContextSetRGBFillColor(c, 0.9f, 0.3f, 0.1f, 0.6f);
         CGContextMoveToPoint(c, 2, 2);
         CGContextAddCurveToPoint(c, 30, -4, 26, 20, 20.5f, 14.25f);
         CGContextClosePath(c);
         CGContextFillPath(c);
         CGContextSetRGBStrokeColor(c, 0.1f, 0.6f, 0.2f, 0.7f);
         CGContextMoveToPoint(c, 18, 12);
         CGContextAddLineToPoint(c, 60, 40);
         CGContextStrokePath(c);
       }},
      {"thick lines under a turn and a stretch, no joins between them",
       [](CGContextRef c) {
         CGContextTranslateCTM(c, 4.3f, 2.6f);
         CGContextRotateCTM(c, 0.7f);
         CGContextScaleCTM(c, 1.6f, 0.7f);
         CGContextSetRGBStrokeColor(c, 0.8f, 0.2f, 0.5f, 0.45f);
         CGContextSetLineWidth(c, 3.5f);
         CGContextMoveToPoint(c, 0, 0);
         CGContextAddLineToPoint(c, 30, 1.5f);
         CGContextMoveToPoint(c, 2, 6);
         CGContextAddLineToPoint(c, 24, -9);
         CGContextStrokePath(c);
       }},
      {"text in an exclusive-or",
       [](CGContextRef c) {
         CGContextSetBlendMode(c, kCGBlendModeXOR);
         CGContextSetRGBFillColor(c, 0.3f, 0.1f, 0.8f, 0.8f);
         CGContextSelectFont(c, "Geneva", 14, kCGEncodingMacRoman);
         CGContextSetTextMatrix(c, CGAffineTransformMakeScale(1, -1));
         CGContextShowTextAtPoint(c, 1.5f, 14, "Wave", 4);
       }},
  };
  const auto frame = [](CGContextRef c, const Case& test, float grey) {
    CGContextSaveGState(c);
    CGContextSetRGBFillColor(c, grey, grey, grey, 1);
    CGContextFillRect(c, CGRectMake(0, 0, 8, 8));
    CGContextRestoreGState(c);
    CGContextSaveGState(c);
    test.draw(c);
    CGContextRestoreGState(c);
  };
  for (const bool unwidened : {false, true}) {
    for (const Case& test : cases) {
      const CairoSurface window = WhiteSurface(1);
      const cg::ContextHandle c = WindowContext(window.get());
      Frame(c.get(), [&](CGContextRef into) { frame(into, test, 0.2f); });
      cg::Faults().unwidened = unwidened;
      const auto changed = [&](CGContextRef into) { frame(into, test, 0.7f); };
      const int damaged = Area(Frame(c.get(), changed));
      cg::Faults().unwidened = false;

      const CairoSurface whole = FullRedraw(1, true, changed);
      if (unwidened) {
        EXPECT_EQ(damaged, 64) << test.what;
        EXPECT_NE(PixelsOf(window.get()), PixelsOf(whole.get())) << test.what << ", unwidened";
      } else {
        EXPECT_GT(damaged, 64) << test.what;
        EXPECT_LT(damaged, kWidth * kHeight) << test.what;
        EXPECT_EQ(PixelsOf(window.get()), PixelsOf(whole.get())) << test.what;
      }
    }
  }
}

// A replay draws in place: a window's frames keep no surface of its size
// beside it, however much of it they draw again, only their lists, their
// tile flags and small masks.
TEST(DisplayList, AReplayKeepsNoSurfaceTheWindowsSize) {
  constexpr int kW = 640, kH = 480;
  const CairoSurface window(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH));
  const cg::ContextHandle c = WindowContext(window.get(), kW, kH);
  std::mt19937 rng(7);
  std::vector<Op> ops;
  for (int i = 0; i < 24; ++i) ops.push_back(RandomOp(rng));
  std::size_t most = 0;
  for (int frame = 0; frame < 30; ++frame) {
    Frame(c.get(), [&ops](CGContextRef into) {
      for (const Op& op : ops) Draw(into, op);
    });
    most = std::max(most, cg::KeptBytes(c.get()));
    Change(ops, rng);
  }
  EXPECT_LT(most, std::size_t(kW) * kH * 4 / 8);
}

// An item's bounds hold every pixel it paints: strokes of lines, with and
// without joins, thick and thin, under random shifts, turns and stretches.
TEST(DisplayList, AStrokesBoundsHoldAllItPaints) {
  std::mt19937 rng(11);
  auto uniform = [&](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng);
  };
  for (int round = 0; round < 60; ++round) {
    const int pieces = 1 + round % 3;
    const bool joined = round % 2;
    const float turn = uniform(-3.2f, 3.2f), sx = uniform(0.4f, 2), sy = uniform(0.4f, 2);
    const float width = uniform(0.3f, 6);
    std::vector<float> points;
    for (int i = 0; i < pieces * (joined ? 3 : 2) * 2; ++i) points.push_back(uniform(-14, 14));
    const auto draw = [&](CGContextRef c) {
      CGContextTranslateCTM(c, kWidth / 2.0f, kHeight / 2.0f);
      CGContextRotateCTM(c, turn);
      CGContextScaleCTM(c, sx, sy);
      CGContextSetRGBStrokeColor(c, 0, 0, 0, 1);
      CGContextSetLineWidth(c, width);
      for (std::size_t i = 0; i < points.size();) {
        CGContextMoveToPoint(c, points[i], points[i + 1]);
        i += 2;
        for (int k = 0; k < (joined ? 2 : 1); ++k, i += 2) {
          CGContextAddLineToPoint(c, points[i], points[i + 1]);
        }
      }
      CGContextStrokePath(c);
    };
    for (int scale : {1, 2}) {
      const CairoSurface window = WhiteSurface(scale);
      const cg::ContextHandle c = WindowContext(window.get());
      Frame(c.get(), draw);
      ASSERT_EQ(c->frames.last.items.size(), 1u);
      const cg::PixelBox bounds = c->frames.last.items[0].bounds;
      const std::vector<std::uint32_t> got = PixelsOf(window.get());
      int outside = 0;
      const int w = kWidth * scale;
      for (std::size_t i = 0; i < got.size(); ++i) {
        const int x = int(i) % w, y = int(i) / w;
        const bool in = x >= bounds.x0 && x < bounds.x1 && y >= bounds.y0 && y < bounds.y1;
        outside += got[i] != 0xffffffffu && !in;
      }
      EXPECT_EQ(outside, 0) << "round " << round << ", scale " << scale;
    }
  }
}

}  // namespace
}  // namespace cgtest
