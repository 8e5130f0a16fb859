// What the screen shows while the game plays: every present names the
// boxes drawn since the one before, and a screen that paints only those
// boxes shows, after each present, exactly the window's bits.
#include "classic_fixture.h"
#include "painted_screen.h"

#include "game/frontend.h"

namespace {

class ClassicShown : public ClassicTest, public testing::WithParamInterface<int> {
 protected:
  std::unique_ptr<host::headless::HeadlessHost> make_host(
      const host::headless::Options& options) override {
    return std::make_unique<PaintingHost>(options, GetParam());
  }
  PaintingHost& painting() { return static_cast<PaintingHost&>(*host_); }

  // Runs `passes` passes of the loop, clicking on a fixed walk of points
  // every 23 passes.
  void play(int passes) {
    for (int i = 0; i < passes; ++i) {
      if (i % 23 == 5) click((i * 37) % 512, (i * 13) % 320);
      LoopPass();
      ASSERT_FALSE(classic::done);
    }
  }
};

TEST_P(ClassicShown, AScreenPaintedOnlyWhereEachPresentSaysShowsTheWindowsBits) {
  play(300);
  // The last hit of a game, right ahead of the ball: the zoom, then a new
  // game drawn over the old one.
  place_ball(112, 144, kStep, 0);
  for (auto& column : bumper) {
    for (std::int32_t& cell : column) cell = 0;
  }
  park_target(176, 144);
  target = 1;
  for (int i = 0; i < 20 && besttime == kNoBestTime; ++i) LoopPass();
  EXPECT_NE(besttime, kNoBestTime) << "the game did not end";
  play(200);
  EXPECT_GT(painting().checked, 500);
  EXPECT_EQ(painting().wrong_presents, 0) << painting().first_wrong;
}

INSTANTIATE_TEST_SUITE_P(Scales, ClassicShown, testing::Values(1, 2));

}  // namespace
