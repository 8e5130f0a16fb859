// Bit images: StuffHex filling one from hexadecimal text, and CopyBits
// combining it into a port's bitmap by each source mode.
#include "pixel_grid.h"

#include <random>
#include <vector>

#include "quickdraw/raster_internal.h"

namespace {

// The game's ball: a black disc with two white eyes and a white smile.
const char* const kBallHex = "07E01FF83FFC7FFE73CEE187E187F3CFFFFFDFFBEFF767E6700E3C3C1FF807E0";
const Picture kBall = {".....######.....", "...##########...", "..############..",
                       ".##############.", ".###..####..###.", "###....##....###",
                       "###....##....###", "####..####..####", "################",
                       "##.##########.##", "###.########.###", ".##..######..##.",
                       ".###........###.", "..####....####..", "...##########...",
                       ".....######....."};

// An off-screen bitmap holding the ball, as the classic front end keeps it.
struct BallImage {
  char bits[512] = {};
  BitMap map;
  BallImage() {
    map.baseAddr = bits;
    map.rowBytes = 2;
    SetRect(&map.bounds, 0, 0, 16, 16);
    StuffHex(bits, kBallHex);
  }
};

TEST(StuffHex, FillsTheBallImageRowByRow) {
  BallImage ball;
  PixelGrid grid(16, 16);
  Rect all = ball.map.bounds;
  CopyBits(&ball.map, &grid.bits(), &all, &all, srcCopy, nullptr);
  EXPECT_PICTURE(grid, kBall);
  for (int i = 32; i < 512; ++i) ASSERT_EQ(ball.bits[i], 0) << "byte " << i;
}

TEST(StuffHex, StopsAtTheFirstNonDigitAndSetsHalvesOfBytes) {
  unsigned char bytes[4] = {0x11, 0x22, 0x33, 0x44};
  StuffHex(bytes, "aBc");  // lower and upper case; an odd digit sets the high half only
  EXPECT_EQ(bytes[0], 0xAB);
  EXPECT_EQ(bytes[1], 0xC2);
  EXPECT_EQ(bytes[2], 0x33);
  StuffHex(bytes, "12x456");
  EXPECT_EQ(bytes[0], 0x12);
  EXPECT_EQ(bytes[1], 0xC2);
}

// A playfield in miniature: a two-pixel separator line like the game's, the
// ball copied by XOR at an odd position so that it straddles byte edges and
// the line, and again at the right edge where the bitmap cuts it.
TEST(CopyBits, SourceXorOfTheBallTwiceRestoresAcrossTheSeparatorLine) {
  const int kW = 40, kH = 32, kLine = 20;
  PixelGrid grid(kW, kH);
  PenSize(2, 2);
  MoveTo(0, kLine);
  Line(kW, 0);
  const Picture before = grid.rows();

  BallImage ball;
  struct Spot {
    short h, v;
  };
  for (Spot at : {Spot{7, 11}, Spot{kW - 8, 13}}) {
    SCOPED_TRACE(testing::Message() << "ball at " << at.h << "," << at.v);
    Rect square;
    SetRect(&square, at.h, at.v, static_cast<short>(at.h + 16), static_cast<short>(at.v + 16));
    CopyBits(&ball.map, GetPortBitMapForCopyBits(grid.port()), &ball.map.bounds, &square, srcXor,
             nullptr);
    Picture want = before;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        const int h = at.h + x, v = at.v + y;
        if (h >= kW || v >= kH || kBall[y][x] != '#') continue;
        want[v][h] = want[v][h] == '#' ? '.' : '#';
      }
    }
    EXPECT_PICTURE(grid, want);
    CopyBits(&ball.map, GetPortBitMapForCopyBits(grid.port()), &ball.map.bounds, &square, srcXor,
             nullptr);
    EXPECT_PICTURE(grid, before);
  }
}

TEST(CopyBits, SourceModes) {
  struct Case {
    short mode;
    const char* want;
  };
  // Source "..##" over destination ".#.#": every pairing of a source and a
  // destination bit.
  constexpr Case kCases[] = {
      {srcCopy, "..##"},    {srcOr, ".###"},     {srcXor, ".##."},    {srcBic, ".#.."},
      {notSrcCopy, "##.."}, {notSrcOr, "##.#"},  {notSrcXor, "#..#"}, {notSrcBic, "...#"},
  };
  PixelGrid source(4, 1);
  source.paint({"..##"});
  for (const Case& c : kCases) {
    PixelGrid grid(4, 1);
    grid.paint({".#.#"});
    Rect r;
    SetRect(&r, 0, 0, 4, 1);
    CopyBits(&source.bits(), &grid.bits(), &r, &r, c.mode, nullptr);
    EXPECT_PICTURE(grid, {c.want}) << "mode " << c.mode;
  }
}

TEST(CopyBits, ObeysTheCurrentPortsClipOnlyWhenDrawingIntoIt) {
  PixelGrid source(4, 2);
  source.paint({"####", "####"});
  PixelGrid grid(4, 2);
  Rect clip;
  SetRect(&clip, 1, 0, 3, 2);
  ClipRect(&clip);
  Rect r;
  SetRect(&r, 0, 0, 4, 2);
  CopyBits(&source.bits(), &grid.bits(), &r, &r, srcCopy, nullptr);
  EXPECT_PICTURE(grid, {".##.", ".##."});

  PixelGrid other(4, 2);  // now current, unclipped; `grid` is not the port
  SetPort(other.port());
  CopyBits(&source.bits(), &grid.bits(), &r, &r, srcCopy, nullptr);
  EXPECT_PICTURE(grid, {"####", "####"});
}

TEST(CopyBits, OverlappingCopyWithinOneBitmapReadsTheOldImage) {
  PixelGrid grid(6, 1);
  grid.paint({"##.#.."});
  Rect from, to;
  SetRect(&from, 0, 0, 4, 1);
  SetRect(&to, 2, 0, 6, 1);
  CopyBits(&grid.bits(), &grid.bits(), &from, &to, srcCopy, nullptr);
  EXPECT_PICTURE(grid, {"####.#"});
}

TEST(CopyBits, ScalesToTheDestinationRectangle) {
  PixelGrid source(2, 2);
  source.paint({"#.", ".#"});
  PixelGrid grid(5, 4);
  Rect from, to;
  SetRect(&from, 0, 0, 2, 2);
  SetRect(&to, 0, 0, 4, 4);
  CopyBits(&source.bits(), &grid.bits(), &from, &to, srcCopy, nullptr);
  EXPECT_PICTURE(grid, {"##...", "##...", "..##.", "..##."});
}

// Copies of one size between two bitmaps, at every alignment of source
// and destination bits, through every mode, cut by the destination's
// edges: the bits of the pixel rule.
TEST(CopyBits, CopiesOfOneSizeGiveThePixelRulesBits) {
  struct Map {
    Map(short left, short top, int width, int height, std::mt19937& random) {
      row_bytes = static_cast<short>((width + 7) / 8 + 1);
      bits.resize(static_cast<std::size_t>(row_bytes) * height);
      for (char& b : bits) b = static_cast<char>(random());
      map = {bits.data(), row_bytes, {top, left, static_cast<short>(top + height),
                                      static_cast<short>(left + width)}};
    }
    short row_bytes;
    std::vector<char> bits;
    BitMap map;
  };
  std::mt19937 random(11);
  PixelGrid unrelated(8, 8);  // the current port, which neither bitmap is
  for (int trial = 0; trial < 400; ++trial) {
    const short mode = static_cast<short>(trial % 8);
    SCOPED_TRACE(testing::Message() << "trial " << trial << ", mode " << mode);
    Map from(static_cast<short>(random() % 11) - 5, static_cast<short>(random() % 5), 37, 9, random);
    Map to(static_cast<short>(random() % 11) - 5, static_cast<short>(random() % 5) - 2, 41, 12,
           random);
    Map want = to;
    want.map.baseAddr = want.bits.data();
    const int w = 1 + static_cast<int>(random() % 30), h = 1 + static_cast<int>(random() % 8);
    const int sl = from.map.bounds.left + static_cast<int>(random() % (38 - w));
    const int st = from.map.bounds.top + static_cast<int>(random() % (10 - h));
    const int dl = to.map.bounds.left - 4 + static_cast<int>(random() % 46);
    const int dt = to.map.bounds.top - 2 + static_cast<int>(random() % 14);
    Rect src, dst;
    SetRect(&src, static_cast<short>(sl), static_cast<short>(st), static_cast<short>(sl + w),
            static_cast<short>(st + h));
    SetRect(&dst, static_cast<short>(dl), static_cast<short>(dt), static_cast<short>(dl + w),
            static_cast<short>(dt + h));
    CopyBits(&from.map, &to.map, &src, &dst, mode, nullptr);
    const qd::Box area = qd::ToBox(dst).intersect(qd::PixelBox(want.map));
    for (int v = area.top; v < area.bottom; ++v) {
      for (int x = area.left; x < area.right; ++x) {
        const bool s = qd::BitAt(from.map, x - dl + sl, v - dt + st);
        SetRuleBit(want.map, x, v, qd::Transfer(mode, s, qd::BitAt(want.map, x, v)));
      }
    }
    ASSERT_EQ(to.bits, want.bits);
  }
}

}  // namespace
