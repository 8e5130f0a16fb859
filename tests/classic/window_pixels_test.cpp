// The classic window and what is drawn into it: the window's place, the
// ball inverted onto the pixels, and the zoom that leaves no trace.
#include "classic_fixture.h"

#include "ball_image.h"
#include "game/frontend.h"
#include "game/strip.h"
#include "game/zoom.h"

namespace {

using ClassicWindow = ClassicTest;

// The ball's look, row by row.
const char* const kBall[16] = {
    ".....######.....", "...##########...", "..############..", ".##############.",
    ".###..####..###.", "###....##....###", "###....##....###", "####..####..####",
    "################", "##.##########.##", "###.########.###", ".##..######..##.",
    ".###........###.", "..####....####..", "...##########...", ".....######.....",
};

TEST_F(ClassicWindow, TheWindowSitsTenPixelsBelowTheScreensCentreWithoutACloseBox) {
  const auto* state = host_->window(wind->native);
  ASSERT_NE(state, nullptr);
  // The headless screen is 1280 x 1024.
  EXPECT_EQ(state->request.content.x, (1280 - 512) / 2);
  EXPECT_EQ(state->request.content.y, (1024 - 322) / 2);
  EXPECT_EQ(state->request.content.width, 512);
  EXPECT_EQ(state->request.content.height, 342);
  EXPECT_TRUE(state->shown);
  EXPECT_FALSE(state->request.closable);
  EXPECT_EQ(FrontWindow(), wind);

  Rect r;
  GetPortBounds(theport, &r);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right, 512);
  EXPECT_EQ(r.bottom, 342);
  EXPECT_EQ(GetQDGlobalsThePort(), theport);
  EXPECT_EQ(theport->txFont, 5);
  EXPECT_EQ(theport->txSize, 12);
}

TEST_F(ClassicWindow, TheBallIsItsImageInvertedOntoTheWindow) {
  place_ball(200, 100, kStep, 0);
  for (int row = 0; row < 16; ++row) {
    std::string got;
    for (int col = 0; col < 16; ++col) got += black(200 + col, 100 + row) ? '#' : '.';
    EXPECT_EQ(got, kBall[row]) << "row " << row;
  }
  // Drawn again in place, it is gone.
  DrawBall();
  for (int row = 0; row < 16; ++row) {
    for (int col = 0; col < 16; ++col) ASSERT_FALSE(black(200 + col, 100 + row));
  }
}

TEST_F(ClassicWindow, TheBallOverTheSeparatorLineInvertsItAndRestoresIt) {
  place_ball(200, 296, 0, kStep);
  const std::vector<char> before = window_bits();
  ASSERT_TRUE(black(205, 320));
  ASSERT_TRUE(black(205, 321));
  DrawBall();  // off, then on at the bottom turning point
  hpos = 200;
  vpos = 312;
  DrawBall();
  // Rows 8 and 9 of the ball lie on the 2-pixel line: its black pixels turn
  // the line white, its white ones leave it black.
  for (int col = 0; col < 16; ++col) {
    EXPECT_EQ(black(200 + col, 320), kBall[8][col] == '.') << col;
    EXPECT_EQ(black(200 + col, 321), kBall[9][col] == '.') << col;
  }
  DrawBall();
  vpos = 296;
  DrawBall();
  EXPECT_EQ(window_bits(), before);
}

TEST_F(ClassicWindow, TheBallAtTheRightTurningPointIsClippedAndRestored) {
  place_ball(488, 48, kStep, 0);
  const std::vector<char> before = window_bits();
  for (int n = 0; n < 4; ++n) LoopPass();  // 496, 504, 504 (turned), 496
  EXPECT_EQ(hpos, 496);
  EXPECT_EQ(dh, -kStep);
  DrawBall();
  hpos = 488;
  DrawBall();
  // The clock box changes with time; the playfield is as it was.
  const std::vector<char> after = window_bits();
  const std::size_t field = static_cast<std::size_t>(wind->port.portBits.rowBytes) * 320;
  EXPECT_TRUE(std::equal(after.begin(), after.begin() + field, before.begin()));
}

TEST_F(ClassicWindow, TheZoomLeavesTheWindowExactlyAsItWas) {
  // A window with something everywhere: bumpers, the target, the ball, the
  // best time beside the clock, the title.
  for (int i = 0; i < kColumns; i += 3) {
    for (int j = 0; j < kRows; j += 2) {
      bumper[i][j] = (i + j) % 2 ? 1 : -1;
      DrawBumper(i, j);
    }
  }
  besttime = 42;
  DrawBestTime();
  DrawTime();
  const std::vector<char> before = window_bits();
  Rect from;
  SetRect(&from, static_cast<short>(targeth), static_cast<short>(targetv),
          static_cast<short>(targeth + 16), static_cast<short>(targetv + 16));
  Zoomer(from, PortBounds());
  EXPECT_EQ(theport->pnMode, patXor) << "the zoom draws by exclusive-or";
  EXPECT_EQ(window_bits(), before);
}

}  // namespace
