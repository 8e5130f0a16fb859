// Bit images: StuffHex filling one from hexadecimal text, and CopyBits
// combining it into a port's bitmap by each source mode.
#include "pixel_grid.h"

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
  const Picture before = grid.Rows();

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
  source.Paint({"..##"});
  for (const Case& c : kCases) {
    PixelGrid grid(4, 1);
    grid.Paint({".#.#"});
    Rect r;
    SetRect(&r, 0, 0, 4, 1);
    CopyBits(&source.bits(), &grid.bits(), &r, &r, c.mode, nullptr);
    EXPECT_PICTURE(grid, {c.want}) << "mode " << c.mode;
  }
}

TEST(CopyBits, ObeysTheCurrentPortsClipOnlyWhenDrawingIntoIt) {
  PixelGrid source(4, 2);
  source.Paint({"####", "####"});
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
  grid.Paint({"##.#.."});
  Rect from, to;
  SetRect(&from, 0, 0, 4, 1);
  SetRect(&to, 2, 0, 6, 1);
  CopyBits(&grid.bits(), &grid.bits(), &from, &to, srcCopy, nullptr);
  EXPECT_PICTURE(grid, {"####.#"});
}

TEST(CopyBits, ScalesToTheDestinationRectangle) {
  PixelGrid source(2, 2);
  source.Paint({"#.", ".#"});
  PixelGrid grid(5, 4);
  Rect from, to;
  SetRect(&from, 0, 0, 2, 2);
  SetRect(&to, 0, 0, 4, 4);
  CopyBits(&source.bits(), &grid.bits(), &from, &to, srcCopy, nullptr);
  EXPECT_PICTURE(grid, {"##...", "##...", "..##.", "..##."});
}

}  // namespace
