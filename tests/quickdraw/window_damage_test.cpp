// What a window learns of the drawing done into it: every routine that
// writes its bits adds the boxes it wrote to the window's damage, and a
// present converts and names exactly those.
#include "headless_fixture.h"
#include "painted_screen.h"
#include "pixel_grid.h"

#include "quickdraw/damage_region_internal.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// No box of `region` is empty, and none overlaps another.
testing::AssertionResult WellFormed(const std::vector<qd::Box>& region) {
  // Each pair is compared once. Boxes that merely share an edge have an empty intersection and
  // pass.
  for (std::size_t i = 0; i < region.size(); ++i) {
    if (region[i].empty()) return testing::AssertionFailure() << "box " << i << " is empty";
    for (std::size_t j = i + 1; j < region.size(); ++j) {
      if (!region[i].intersect(region[j]).empty()) {
        return testing::AssertionFailure() << "boxes " << i << " and " << j << " overlap";
      }
    }
  }
  return testing::AssertionSuccess();
}

// The right and bottom edges are outside a box: {0, 0, 8, 4} holds columns 0 to 7 and rows 0 to 3.
bool Holds(const std::vector<qd::Box>& region, int h, int v) {
  for (const qd::Box& b : region) {
    if (h >= b.left && h < b.right && v >= b.top && v < b.bottom) return true;
  }
  return false;
}

// A plain sum, so it equals the number of pixels held only when no boxes overlap; the callers
// check that with WellFormed.
long Area(const std::vector<qd::Box>& region) {
  long area = 0;
  for (const qd::Box& b : region) area += static_cast<long>(b.width()) * b.height();
  return area;
}

TEST(DamageRegion, HoldsEveryBoxAddedInBoxesThatDoNotOverlap) {
  struct Case {
    const char* what;
    std::vector<qd::Box> added;
    std::size_t boxes;  // how many it keeps
    long area;          // the pixels they hold
  };
  // Boxes are written left, top, right, bottom. The ball's two places span columns 96 to 119 over
  // 16 rows, giving 24 * 16. The expected area may exceed the pixels added: the two crossing
  // strips cover 3136 pixels, but the single box kept for them holds 40000. In the case of the box
  // that joins two others, the first union must be tested again, as it then overlaps the box at
  // column 200.
  const Case kCases[] = {
      {"nothing", {}, 0, 0},
      {"an empty box adds nothing", {{5, 5, 5, 9}}, 0, 0},
      {"one box", {{0, 0, 8, 4}}, 1, 32},
      {"a box inside another", {{0, 0, 16, 16}, {8, 4, 16, 8}}, 1, 256},
      {"the ball's old and new place become their union",
       {{96, 144, 112, 160}, {104, 144, 120, 160}}, 1, 24 * 16},
      {"far apart boxes stay apart", {{0, 0, 16, 16}, {400, 300, 440, 316}}, 2, 256 + 640},
      {"neighbours on one row become one", {{0, 0, 8, 16}, {8, 0, 16, 16}, {16, 2, 24, 14}}, 1,
       24 * 16},
      {"a box that joins two others takes both in",
       {{0, 0, 16, 16}, {200, 0, 216, 16}, {8, 8, 208, 12}}, 1, 216 * 16},
      {"overlapping boxes far from square still join: no pixel twice",
       {{0, 0, 200, 8}, {0, 0, 8, 200}}, 1, 200 * 200},
  };
  for (const Case& c : kCases) {
    qd::DamageRegion region;
    for (const qd::Box& b : c.added) region.add(b);
    EXPECT_TRUE(WellFormed(region.boxes())) << c.what;
    // The region may hold more than was added but never less, so every pixel of every added box is
    // looked up.
    for (const qd::Box& b : c.added) {
      for (int v = b.top; v < b.bottom; ++v) {
        for (int h = b.left; h < b.right; ++h) ASSERT_TRUE(Holds(region.boxes(), h, v)) << c.what;
      }
    }
    EXPECT_EQ(region.boxes().size(), c.boxes) << c.what;
    EXPECT_EQ(Area(region.boxes()), c.area) << c.what;
  }
}

TEST(DamageRegion, ManyScatteredBoxesFoldIntoTheBoxAroundThem) {
  qd::DamageRegion region;
  for (int i = 0; i < 40; ++i) {
    // The boxes are 8 wide and start 40 columns apart, so none overlaps another. The limit and the
    // shape are checked after each add, since a fold must leave both right at once.
    region.add({i * 40, (i % 5) * 60, i * 40 + 8, (i % 5) * 60 + 2});
    ASSERT_LE(region.boxes().size(), qd::DamageRegion::kMaxBoxes);
    ASSERT_TRUE(WellFormed(region.boxes()));
  }
  for (int i = 0; i < 40; ++i) EXPECT_TRUE(Holds(region.boxes(), i * 40, (i % 5) * 60));
  region.clear();
  EXPECT_TRUE(region.empty());
}

constexpr int kWidth = 64, kHeight = 40;
constexpr Pattern kGray{{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};
constexpr Pattern kBlack{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};

// The ball's image, as the classic game copies it.
const BitMap& Ball() {
  // Static storage, because the BitMap points into `bits` and callers keep the returned reference
  // through a whole CopyBits. The 64 hex digits fill the 32 bytes: 16 rows of 2.
  static char bits[32];
  static BitMap map{bits, 2, {0, 0, 16, 16}};
  StuffHex(bits, "07E01FF83FFC7FFE73CEE187E187F3CFFFFFDFFBEFF767E6700E3C3C1FF807E0");
  return map;
}

// One drawing call and the pixels it may write, in the window's local
// coordinates: its damage must hold every pixel that changed and lie inside
// `reach` widened to whole bytes, and it must leave out `untouched`.
struct DrawCase {
  const char* what;
  // A plain function pointer, so the lambdas capture nothing and reach the window through the
  // argument or the current port.
  void (*draw)(CGrafPtr window);
  // Empty when the call must leave the window unchanged; the test then demands empty damage as
  // well.
  qd::Box reach;
  // Has to allow for whole bytes: a one-pixel frame with sides at columns 2 and 61 may damage
  // columns 0 to 7 and 56 to 63, so only columns 8 to 55 can be required clear. Left empty, it
  // forbids nothing.
  qd::Box untouched{};
};

// Mind the two orders: a Rect is top, left, bottom, right, and a Box is left, top, right, bottom.
// Rect{2, 3, 9, 20} therefore reaches {3, 2, 20, 9}.
const DrawCase kDrawCases[] = {
    {"PaintRect", [](CGrafPtr) { Rect r{2, 3, 9, 20}; PaintRect(&r); }, {3, 2, 20, 9}},
    {"PaintRect past the window's corner",
     [](CGrafPtr) { Rect r{30, 50, 60, 80}; PaintRect(&r); }, {50, 30, 64, 40}},
    {"EraseRect", [](CGrafPtr) { Rect r{10, 10, 20, 30}; EraseRect(&r); }, {10, 10, 30, 20}},
    {"InvertRect of the whole window",
     [](CGrafPtr) { Rect r{0, 0, kHeight, kWidth}; InvertRect(&r); }, {0, 0, kWidth, kHeight}},
    {"FillRect with black", [](CGrafPtr) { Rect r{5, 5, 7, 13}; FillRect(&r, &kBlack); },
     {5, 5, 13, 7}},
    {"PaintRect in pattern XOR",
     [](CGrafPtr) { PenMode(patXor); Rect r{1, 17, 39, 47}; PaintRect(&r); }, {17, 1, 47, 39}},
    {"FrameRect: four bands, not the inside",
     [](CGrafPtr) { Rect r{2, 2, 38, 62}; FrameRect(&r); }, {2, 2, 62, 38}, {8, 3, 56, 37}},
    {"FrameRect with a thick pen in XOR",
     [](CGrafPtr) { PenSize(3, 3); PenMode(patXor); Rect r{4, 4, 36, 60}; FrameRect(&r); },
     {4, 4, 60, 36}, {8, 7, 56, 33}},
    {"a one-pixel diagonal line", [](CGrafPtr) { MoveTo(2, 3); LineTo(40, 20); },
     {2, 3, 41, 21}},
    {"a thick line in XOR leaving the window",
     [](CGrafPtr) { PenSize(4, 2); PenMode(patXor); MoveTo(60, 2); LineTo(10, 30); },
     {10, 2, 64, 32}},
    {"a line outside the window", [](CGrafPtr) { MoveTo(-20, -20); LineTo(-5, -10); }, {}},
    {"the clip rectangle cuts a fill",
     [](CGrafPtr) {
       Rect clip{10, 10, 20, 20};
       ClipRect(&clip);
       Rect all{0, 0, kHeight, kWidth};
       PaintRect(&all);
     },
     {10, 10, 20, 20}},
    {"the ball copied in source XOR, a byte at a time",
     [](CGrafPtr w) {
       // Column 13 is not on a byte edge, so the 16 columns touch three bytes and the damage may
       // span columns 8 to 31.
       Rect to{7, 13, 23, 29};
       CopyBits(&Ball(), GetPortBitMapForCopyBits(w), &Ball().bounds, &to, srcXor, nullptr);
     },
     {13, 7, 29, 23}},
    {"the ball scaled up, a pixel at a time",
     [](CGrafPtr w) {
       // The 16 by 16 image goes to 30 columns by 20 rows, so neither direction has a whole-number
       // scale.
       Rect to{10, 20, 30, 50};
       CopyBits(&Ball(), GetPortBitMapForCopyBits(w), &Ball().bounds, &to, srcCopy, nullptr);
     },
     {20, 10, 50, 30}},
    {"a copy within the window, overlapping",
     [](CGrafPtr w) {
       // Source and destination share the window's bits, but only the destination, 5 right and 2
       // down, may be damaged.
       Rect from{0, 0, 20, 30}, to{2, 5, 22, 35};
       CopyBits(GetPortBitMapForCopyBits(w), GetPortBitMapForCopyBits(w), &from, &to, srcCopy,
                nullptr);
     },
     {5, 2, 35, 22}},
    {"a copy into the window while another port is current",
     [](CGrafPtr w) {
       // Taken before `other` becomes the current port: the damage must go to the window that owns
       // the bits, whichever port is current. Of the 16 by 16 destination, 8 columns and 10 rows
       // lie inside the window.
       const BitMap* to_bits = GetPortBitMapForCopyBits(w);
       PixelGrid other(8, 8);
       Rect to{30, 56, 46, 72};
       CopyBits(&Ball(), to_bits, &Ball().bounds, &to, srcOr, nullptr);
     },
     {56, 30, 64, 40}},
    {"a copy from the window into another bitmap",
     [](CGrafPtr w) {
       PixelGrid other(16, 16);
       Rect from{0, 0, 16, 16};
       // The window is only read here, so its damage must stay empty.
       CopyBits(GetPortBitMapForCopyBits(w), &other.bits(), &from, &from, srcCopy, nullptr);
     },
     {}},
    {"text in srcOr", [](CGrafPtr) { MoveTo(3, 20); DrawString("Hi 42"); }, {0, 4, 40, 25}},
    {"text in srcCopy clears its cells",
     [](CGrafPtr) { TextMode(srcCopy); MoveTo(20, 30); DrawString("7"); }, {16, 14, 32, 35}},
    {"text past the right edge", [](CGrafPtr) { MoveTo(50, 36); DrawString("WWWW"); },
     {48, 20, 64, 40}},
    {"another port over the window's bytes, from row 2 and byte 1",
     [](CGrafPtr w) {
       const BitMap* own = GetPortBitMapForCopyBits(w);
       // Two rows and one byte in, the view's corner (-4, -5) is the window's pixel (8, 2).
       // Keeping the window's rowBytes makes the rows line up, so the 4 by 3 rectangle below lands
       // on columns 8 to 11 and rows 2 to 4.
       BitMap view{own->baseAddr + 2 * own->rowBytes + 1, own->rowBytes, {-5, -4, 20, 30}};
       GrafPort port;
       OpenPort(&port);
       SetPortBits(&view);
       Rect r{-5, -4, -2, 0};  // the view's first four columns of three rows
       PaintRect(&r);
       ClosePort(&port);
       // OpenPort made the local port current; the window is put back before that port goes out of
       // scope.
       SetPort(w);
     },
     {8, 2, 12, 5}},
};

class Damage : public HeadlessTest {
 protected:
  void SetUp() override { install(std::make_unique<PaintingHost>(Quiet())); }
  // The cast holds because every host installed by these tests is a PaintingHost; installing
  // another kind would break it.
  PaintingHost& painting() { return static_cast<PaintingHost&>(*host_); }
};

TEST_F(Damage, EachDrawingCallDamagesTheBytesItChangedAndNoMore) {
  for (const DrawCase& c : kDrawCases) {
    SCOPED_TRACE(c.what);
    // A new window for each case, so a clip, pen or text mode set by one does not carry over to
    // the next.
    WindowRef w = make_window(0, 0, kWidth, kHeight, true);
    SetPortWindowPort(w);
    Rect all{0, 0, kHeight, kWidth};
    // Gray holds both black and white pixels, so painting black, erasing and inverting all change
    // something.
    FillRect(&all, &kGray);
    // Presents the fill, so that the damage read later comes from the case's own call alone.
    QDFlushPortBuffer(GetWindowPort(w), nullptr);
    ASSERT_TRUE(w->damage.empty()) << "a present takes the damage";
    const std::vector<char> before = w->bits;

    c.draw(GetWindowPort(w));

    const std::vector<qd::Box>& damage = w->damage.boxes();
    EXPECT_TRUE(WellFormed(damage));
    const int row_bytes = w->port.portBits.rowBytes;
    int changed = 0;
    for (int v = 0; v < kHeight; ++v) {
      for (int h = 0; h < kWidth; ++h) {
        const std::size_t at = static_cast<std::size_t>(v) * row_bytes + h / 8;
        // The leftmost pixel is the high bit: column 10 is in byte 1 under the mask 0x20.
        const unsigned bit = 0x80u >> (h % 8);
        if (((before[at] ^ w->bits[at]) & bit) == 0) continue;
        ++changed;
        ASSERT_TRUE(Holds(damage, h, v)) << "pixel (" << h << ", " << v << ") changed unseen";
      }
    }
    if (!c.reach.empty()) {
      EXPECT_GT(changed, 0) << "the case draws nothing";
    }
    // Rounds outward to bytes: columns 13 to 29 become 8 to 32, as (29 + 7) / 8 * 8 is 32.
    const qd::Box widened{c.reach.left / 8 * 8, c.reach.top,
                          std::min(kWidth, (c.reach.right + 7) / 8 * 8), c.reach.bottom};
    for (const qd::Box& b : damage) {
      // A box lies within the widened reach exactly when cutting it to the reach leaves its size
      // unchanged.
      EXPECT_EQ(b.intersect(widened).width(), b.width()) << "damage beyond the reach";
      EXPECT_EQ(b.intersect(widened).height(), b.height()) << "damage beyond the reach";
      EXPECT_TRUE(b.intersect(c.untouched).empty()) << "damage inside what is not drawn";
      EXPECT_EQ(b.left % 8, 0) << "whole bytes";
      EXPECT_TRUE(b.right % 8 == 0 || b.right == kWidth) << "whole bytes";
    }
    if (c.reach.empty()) {
      EXPECT_TRUE(damage.empty());
    }

    // The present shows the damage and only that, and the screen that
    // paints only what it is told comes out right.
    const bool had_damage = !damage.empty();
    // A copy, because `damage` refers to the window's own list, which the flush empties.
    const std::vector<qd::Box> named = damage;
    const int presents = host_->window(w->native)->presents;
    QDFlushPortBuffer(GetWindowPort(w), nullptr);
    const auto* state = host_->window(w->native);
    EXPECT_EQ(state->presents, presents + (had_damage ? 1 : 0));
    if (had_damage) {
      ASSERT_EQ(state->changed_region.size(), named.size());
      // Compared index by index, so the host must receive the boxes in the region's order.
      for (std::size_t i = 0; i < named.size(); ++i) {
        EXPECT_EQ(state->changed_region[i].x, named[i].left);
        EXPECT_EQ(state->changed_region[i].y, named[i].top);
        EXPECT_EQ(state->changed_region[i].width, named[i].width());
        EXPECT_EQ(state->changed_region[i].height, named[i].height());
      }
    }
    EXPECT_TRUE(w->damage.empty());
    EXPECT_EQ(painting().wrong_presents, 0) << painting().first_wrong;
    forget(w);
    DisposeWindow(w);
  }
}

// Random frames of every kind of drawing, each shown by a present, on a
// screen that paints only the boxes each present names: after every
// present that screen equals a conversion of all of the window's bits.
TEST_F(Damage, ScreensPaintedOnlyWhereNamedShowTheBitsAfterEveryFrame) {
  struct Run {
    int scale_from, scale_to;  // the desktop's scale before and after frame 60
    unsigned seed;
  };
  const Run kRuns[] = {{1, 1, 1}, {2, 2, 2}, {1, 2, 3}, {3, 1, 4}};
  for (const Run& run : kRuns) {
    SCOPED_TRACE(run.seed);
    // A new host for each run, so its counts and scale do not carry over from the run before.
    install(std::make_unique<PaintingHost>(Quiet(), run.scale_from));
    // 45 wide: the last byte of each row is partly outside the window.
    WindowRef w = make_window(0, 0, 45, 30, true);
    SetPortWindowPort(w);
    std::mt19937 random(run.seed);
    // Both ends are included. The seed fixes the engine's numbers, but the standard leaves the
    // distribution's mapping open, so another library may draw other frames.
    const auto pick = [&](int lo, int hi) {
      return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    for (int frame = 0; frame < 120; ++frame) {
      if (frame == 60) painting().scale = run.scale_to;
      // Zero calls is allowed on purpose: such a frame flushes a window with nothing new.
      const int calls = pick(0, 4);
      for (int k = 0; k < calls; ++k) {
        PenNormal();
        // Modes 0 to 3 are the source modes used for text, 8 to 15 the pattern modes of the pen.
        TextMode(static_cast<short>(pick(0, 3)));
        PenMode(static_cast<short>(pick(8, 15)));
        PenSize(static_cast<short>(pick(1, 4)), static_cast<short>(pick(1, 4)));
        Rect clip;
        SetRect(&clip, static_cast<short>(pick(-5, 20)), static_cast<short>(pick(-5, 15)),
                static_cast<short>(pick(20, 50)), static_cast<short>(pick(15, 35)));
        // The clip stays in the port from call to call, so half the calls open it wide again. The
        // random one may reach past the window or, with both edges at 20, be empty.
        ClipRect(pick(0, 1) ? &clip : &qd::kWideOpen);
        Rect r;
        SetRect(&r, static_cast<short>(pick(-10, 44)), static_cast<short>(pick(-10, 29)), 0, 0);
        // At least one pixel each way, so the rectangle is never empty, though it may lie partly
        // or wholly outside the window.
        r.right = static_cast<short>(r.left + pick(1, 30));
        r.bottom = static_cast<short>(r.top + pick(1, 20));
        switch (pick(0, 7)) {
          case 0: PaintRect(&r); break;
          case 1: EraseRect(&r); break;
          case 2: InvertRect(&r); break;
          case 3: FrameRect(&r); break;
          case 4: MoveTo(r.left, r.top); LineTo(r.right, r.bottom); break;
          case 5: {
            CopyBits(&Ball(), GetPortBitMapForCopyBits(GetWindowPort(w)), &Ball().bounds, &r,
                     static_cast<short>(pick(0, 7)), nullptr);
            break;
          }
          case 6: {
            Rect to = r;
            // A shift of at most 6 pixels makes most copies overlap their source, in either
            // direction.
            OffsetRect(&to, static_cast<short>(pick(-6, 6)), static_cast<short>(pick(-6, 6)));
            const BitMap* bits = GetPortBitMapForCopyBits(GetWindowPort(w));
            CopyBits(bits, bits, &r, &to, static_cast<short>(pick(0, 7)), nullptr);
            break;
          }
          default: MoveTo(r.left, r.top); DrawString("a7W"); break;
        }
      }
      // One flush for the whole frame, so the damage of up to four calls has to add up correctly.
      QDFlushPortBuffer(GetWindowPort(w), nullptr);
      // Stops at the first wrong frame, since later ones would build on a screen that is already
      // wrong.
      ASSERT_EQ(painting().wrong_presents, 0)
          << "frame " << frame << ": " << painting().first_wrong;
    }
    // Frames without drawing bring no present, so fewer than 120 are expected, but the run must
    // not pass on a handful.
    EXPECT_GT(painting().checked, 60);
    forget(w);
    DisposeWindow(w);
  }
}

}  // namespace
