// The game-end zoom's figures, in the arithmetic of the front end this test
// is built with (reals, or whole numbers dropping the fraction).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "game/zoom.h"
#include "recording.h"

using recording::Rec;

namespace {

// One figure as drawn: its MoveTo and four LineTo calls joined.
using Figure = std::string;

std::vector<Figure> DrawnFigures() {
  std::vector<Figure> figures;
  const auto& calls = Rec().calls;
  for (std::size_t n = 0; n < calls.size(); ++n) {
    if (calls[n].rfind("MoveTo", 0) != 0) continue;
    Figure f = calls[n];
    for (int k = 1; k <= 4; ++k) {
      EXPECT_LT(n + k, calls.size());
      if (n + k >= calls.size()) break;
      EXPECT_EQ(calls[n + k].rfind("LineTo", 0), 0u) << calls[n + k];
      f += " | " + calls[n + k];
    }
    figures.push_back(f);
  }
  return figures;
}

// The figure of a rectangle with slide distances a (along v) and b (along h).
Figure Outline(double left, double top, double right, double bottom, double a, double b) {
  auto pt = [](const char* op, double h, double v) {
    std::ostringstream s;
    s << std::setprecision(12) << op << ' ' << h << ' ' << v;
    return s.str();
  };
  return pt("MoveTo", left, top + a) + " | " + pt("LineTo", left + b, bottom) + " | " +
         pt("LineTo", right, bottom - a) + " | " + pt("LineTo", right - b, top) + " | " +
         pt("LineTo", left, top + a);
}

class Zoom : public ::testing::Test {
 protected:
  void SetUp() override {
    recording::Reset();
    Rect from, to;
    SetRect(from, 96, 64, 112, 80);
    SetRect(to, 0, 0, 512, 342);
    Zoomer(from, to);
    figures_ = DrawnFigures();
  }
  // Pass p draws the oldest stage, then (for p < 32) figure k = p.
  const Figure& new_figure(int k) const { return figures_.at(2 * k + 1); }
  const Figure& erased(int pass) const { return figures_.at(pass < 32 ? 2 * pass : 32 + pass); }

  std::vector<Figure> figures_;
};

TEST_F(Zoom, DrawsByExclusiveOrWithANormalPen) {
  ASSERT_GE(Rec().calls.size(), 2u);
  EXPECT_EQ(Rec().calls[0], "PenReset");
  EXPECT_EQ(Rec().calls[1], "PenMode 10");
}

TEST_F(Zoom, ThirtyEightPassesDrawThirtyTwoNewFigures) {
  // 38 passes each remove the oldest stage; 32 of them draw a new figure.
  EXPECT_EQ(figures_.size(), 38u + 32u);
}

TEST_F(Zoom, EveryFigureIsDrawnAnEvenNumberOfTimes) {
  std::map<Figure, int> counts;
  for (const Figure& f : figures_) ++counts[f];
  for (const auto& [figure, count] : counts) EXPECT_EQ(count % 2, 0) << figure;
  // The empty stages the pipeline starts with, and the last figure, which
  // the closing passes erase, draw and erase again.
  EXPECT_EQ(counts[Outline(0, 0, 0, 0, 0, 0)], 4);
  EXPECT_EQ(counts[new_figure(31)], 4);
  for (int k = 0; k < 31; ++k) EXPECT_EQ(counts[new_figure(k)], 2) << "figure " << k;
}

TEST_F(Zoom, EachFigureIsRemovedFourPassesLater) {
  for (int pass = 0; pass < 4; ++pass) EXPECT_EQ(erased(pass), Outline(0, 0, 0, 0, 0, 0));
  for (int pass = 4; pass < 36; ++pass) {
    EXPECT_EQ(erased(pass), new_figure(pass - 4)) << "pass " << pass;
  }
  EXPECT_EQ(erased(36), new_figure(31));
  EXPECT_EQ(erased(37), new_figure(31));
}

TEST_F(Zoom, FiguresGrowFromTheTargetTowardsTheWindow) {
  // Figure 0 is the target's square; figure 16 lies half-way, with the
  // corners back at the start of a quarter turn.
  EXPECT_EQ(new_figure(0), Outline(96, 64, 112, 80, 0, 0));
  EXPECT_EQ(new_figure(16), Outline(48, 32, 312, 211, 0, 0));
  EXPECT_EQ(new_figure(24), Outline(24, 16, 412, 276.5 - (kWholeNumbers ? 0.5 : 0), 0, 0));
  if (kWholeNumbers) {
    // Each division drops its fraction: 262 / 32 and 400 / 32. Figure 1's
    // corners slide by 1/8 of figure 0's 16 x 16.
    EXPECT_EQ(new_figure(1), Outline(93, 62, 124, 88, 2, 2));
    // Figure 8 spans 140 x 97, so figure 9's corners slide by 97/8 and 140/8.
    EXPECT_EQ(new_figure(9), Outline(69, 46, 224, 153, 12, 17));
  } else {
    EXPECT_EQ(new_figure(1), Outline(93, 62, 124.5, 88.1875, 2, 2));
    // Figure 8 spans 140 x 97.5; figure 9 slides its corners by 1/8 of that.
    EXPECT_EQ(new_figure(9), Outline(69, 46, 224.5, 153.6875, 12.1875, 17.5));
  }
}

TEST_F(Zoom, TheWindowItselfIsNeverDrawn) {
  for (const Figure& f : figures_) EXPECT_NE(f, Outline(0, 0, 512, 342, 0, 0));
}

}  // namespace
