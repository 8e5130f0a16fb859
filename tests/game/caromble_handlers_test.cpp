// Caromble's mouse and key handlers, called as the window's view calls them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/game_state.h"
#include "game_window.h"

namespace {

class CarombleHandlers : public ::testing::Test {
 protected:
  void SetUp() override {
    for (auto& column : bumper) {
      for (auto& cell : column) cell = 0;
    }
    // Moving right from cell (2, 3).
    ballx = 2;
    bally = 3;
    hpos = 32;
    vpos = 48;
    dh = 8;
    dv = 0;
  }
};

TEST_F(CarombleHandlers, AClickDropsItsFractionTowardsZero) {
  // v 48.9 is taken as 48, level with the ball's corner: no bumper.
  DoMouse(nullptr, CGPoint{100.7f, 48.9f}, 0, nullptr);
  EXPECT_EQ(bumper[3][3], 0);
  // (99.7, 60.2) is taken as (99, 60), below the corner: a backslash ahead.
  DoMouse(nullptr, CGPoint{99.7f, 60.2f}, 0, nullptr);
  EXPECT_EQ(bumper[3][3], +1);
}

TEST_F(CarombleHandlers, APositionBeyondAnyPixelIsIgnored) {
  const float far_values[] = {1e20f, -1e20f, std::numeric_limits<float>::infinity(),
                              std::numeric_limits<float>::quiet_NaN()};
  for (float far : far_values) {
    DoMouse(nullptr, CGPoint{100, far}, 0, nullptr);
    DoMouse(nullptr, CGPoint{far, 60}, 0, nullptr);
  }
  for (int x = 0; x < kColumns; ++x) {
    for (int y = 0; y < kRows; ++y) EXPECT_EQ(bumper[x][y], 0) << x << "," << y;
  }
}

TEST_F(CarombleHandlers, AKeyWithNoEightBitFormWritesJustKeyAndASpace) {
  ::testing::internal::CaptureStdout();
  DoKey(nullptr, 'a', 0, nullptr);
  DoKey(nullptr, '\0', 0, nullptr);
  // 0x8E is e with an acute accent in the system's 8-bit encoding.
  DoKey(nullptr, static_cast<char>(0x8E), 0, nullptr);
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, std::string("Key a\nKey \nKey \xc3\xa9\n"));
  EXPECT_EQ(out.find('\0'), std::string::npos);
}

}  // namespace
