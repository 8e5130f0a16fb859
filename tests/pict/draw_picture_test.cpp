#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "canvas.h"
#include "fixture_table.h"
#include "pict/pictures.h"

namespace {

using picttest::Canvas;
using picttest::Colour;
using picttest::FixturePath;
using picttest::Near;

const Colour kRed{255, 0, 0, 255};
const Colour kGreen{0, 255, 0, 255};
const Colour kBlue{0, 0, 255, 255};
const Colour kWhite{255, 255, 255, 255};
const Colour kClear{0, 0, 0, 0};

std::string Describe(Colour c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
         ", " + std::to_string(c.a) + ")";
}

// The square the game draws its ball into: left 32, top 48, right 48,
// bottom 64.
Rect BallSquare() {
  Rect r;
  SetRect(r, 32, 48, 48, 64);
  return r;
}

struct Quadrants {
  Colour tl, tr, bl, br;
};

// The colours at the middles of the four quarters of the 16 × 16 square
// whose top left corner is (left, top).
Quadrants QuadrantsAt(Canvas& canvas, int left, int top) {
  return {canvas.at(left + 4, top + 4), canvas.at(left + 11, top + 4),
          canvas.at(left + 4, top + 11), canvas.at(left + 11, top + 11)};
}

testing::AssertionResult QuadrantsAre(Canvas& canvas, int left, int top, Quadrants want) {
  Quadrants got = QuadrantsAt(canvas, left, top);
  if (Near(got.tl, want.tl) && Near(got.tr, want.tr) && Near(got.bl, want.bl) &&
      Near(got.br, want.br)) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure()
         << "quarters at (" << left << ", " << top << "): " << Describe(got.tl) << " "
         << Describe(got.tr) << " / " << Describe(got.bl) << " " << Describe(got.br);
}

class DrawPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    square_png_ = GetPicture(FixturePath("quadrants.png"));
    ASSERT_NE(square_png_->image, nullptr);
  }
  void TearDown() override { KillPicture(square_png_); }
  PicHandle square_png_ = nullptr;
};

// Upright in the ball's square, from each picture file kind and size: the
// red quarter at the top left whatever the image's own size.
TEST_F(DrawPictureTest, TwoArgumentFormDrawsUprightIntoTheRectangle) {
  for (const char* file : {"quadrants.png", "quadrants.jpg", "images/rgb8.png",
                           "images/palette8.png", "images/rgb16_interlaced.png"}) {
    Canvas canvas(80, 80);
    PicHandle pic = GetPicture(FixturePath(file));
    DrawPicture(pic, BallSquare());
    EXPECT_TRUE(QuadrantsAre(canvas, 32, 48, {kRed, kGreen, kBlue, kWhite})) << file;
    // Exactly the square is painted.
    EXPECT_EQ(canvas.painted(0, 0, 80, 80), 16 * 16) << file;
    EXPECT_EQ(canvas.painted(32, 48, 48, 64), 16 * 16) << file;
    KillPicture(pic);
  }
}

TEST_F(DrawPictureTest, FiveArgumentFormWithAngleZeroAtTheMiddleIsTheTwoArgumentForm) {
  Canvas two(80, 80);
  DrawPicture(square_png_, BallSquare());
  Canvas five(80, 80);
  DrawPicture(square_png_, BallSquare(), 40, 56, 0);
  EXPECT_TRUE(two.same_as(five));
}

struct TurnCase {
  double angle;
  Quadrants want;
};

// Turned about the middle of the square, clockwise on the screen for a
// positive angle.
const TurnCase kTurns[] = {
    {0, {kRed, kGreen, kBlue, kWhite}},
    {90, {kBlue, kRed, kWhite, kGreen}},
    {180, {kWhite, kBlue, kGreen, kRed}},
    {270, {kGreen, kWhite, kRed, kBlue}},
    {-90, {kGreen, kWhite, kRed, kBlue}},
    {450, {kBlue, kRed, kWhite, kGreen}},
};

TEST_F(DrawPictureTest, TurnsClockwiseAboutTheMiddle) {
  for (const TurnCase& c : kTurns) {
    Canvas canvas(80, 80);
    DrawPicture(square_png_, BallSquare(), 40, 56, c.angle);
    EXPECT_TRUE(QuadrantsAre(canvas, 32, 48, c.want)) << "angle " << c.angle;
    EXPECT_EQ(canvas.painted(32, 48, 48, 64), 16 * 16) << "angle " << c.angle;
  }
}

struct MirrorCase {
  double h, v;
  int top;  // where the square lands
};

// With (h, v) away from the middle the drawing is mirrored about the
// horizontal line through v: it lands at the reflection of the square,
// still upright. h does not move it when the angle is 0.
const MirrorCase kMirrors[] = {
    {40, 48, 32},  // about the square's top edge
    {0, 48, 32},
    {40, 40, 16},
    {40, 64, 64},  // about its bottom edge
    {75, 60, 56},
};

TEST_F(DrawPictureTest, OffCentreMirrorsAboutTheLineThroughV) {
  for (const MirrorCase& c : kMirrors) {
    Canvas canvas(80, 96);
    DrawPicture(square_png_, BallSquare(), c.h, c.v, 0);
    EXPECT_TRUE(QuadrantsAre(canvas, 32, c.top, {kRed, kGreen, kBlue, kWhite}))
        << "h " << c.h << ", v " << c.v;
    EXPECT_EQ(canvas.painted(32, c.top, 48, c.top + 16), 16 * 16) << "v " << c.v;
    EXPECT_EQ(canvas.painted(0, 0, 80, 96), 16 * 16) << "v " << c.v;
  }
}

// Scaled to fill: a 24 × 16 image into a 64 × 16 band keeps its quarters in
// the band's quarters.
TEST_F(DrawPictureTest, StretchesToTheRectangle) {
  Canvas canvas(80, 40);
  PicHandle pic = GetPicture(FixturePath("images/rgb8.png"));
  Rect band;
  SetRect(band, 8, 10, 72, 26);
  DrawPicture(pic, band);
  EXPECT_TRUE(Near(canvas.at(20, 13), kRed));
  EXPECT_TRUE(Near(canvas.at(60, 13), kGreen));
  EXPECT_TRUE(Near(canvas.at(20, 22), kBlue));
  EXPECT_TRUE(Near(canvas.at(60, 22), kWhite));
  EXPECT_EQ(canvas.painted(0, 0, 80, 40), 64 * 16);
  KillPicture(pic);
}

// The game's own ball, drawn as the game draws it.
TEST_F(DrawPictureTest, BallFillsItsSquare) {
  Canvas canvas(80, 80);
  PicHandle ball = GetPicture(CAROMBLE_SOURCE_DIR "/resources/caromble2.png");
  ASSERT_NE(ball->image, nullptr);
  DrawPicture(ball, BallSquare());
  EXPECT_EQ(canvas.at(40, 56).a, 255);
  for (auto [x, y] : {std::pair{32, 48}, {47, 48}, {32, 63}, {47, 63}}) {
    EXPECT_EQ(canvas.at(x, y).a, 0) << x << "," << y;
  }
  // Lit from the upper left on the screen too: not drawn upside down.
  auto luma = [&](int x, int y) {
    Colour c = canvas.at(x, y);
    return c.r * 3 + c.g * 6 + c.b;
  };
  EXPECT_GT(luma(37, 53), luma(43, 59));
  EXPECT_EQ(canvas.painted(0, 0, 80, 80), canvas.painted(32, 48, 48, 64));
  KillPicture(ball);
}

// Two pages of different sizes: page 1 is 200 × 100 points, red on its left
// half and blue on its right; page 2 is 100 × 150, green.
TEST(DrawPDFPicture, PageIsStretchedToAWideRectangle) {
  PicHandle pdf = GetPicture(FixturePath("images/two_pages.pdf"));
  ASSERT_NE(pdf->pdfDocument, nullptr);
  Canvas canvas(420, 120);
  Rect wide;
  SetRect(wide, 10, 10, 410, 110);  // twice the page's width
  DrawPicture(pdf, wide);
  EXPECT_TRUE(Near(canvas.at(12, 12), kRed));
  EXPECT_TRUE(Near(canvas.at(205, 60), kRed));
  EXPECT_TRUE(Near(canvas.at(215, 60), kBlue));
  EXPECT_TRUE(Near(canvas.at(407, 107), kBlue));
  EXPECT_EQ(canvas.painted(0, 0, 420, 120), 400 * 100);
  EXPECT_EQ(canvas.painted(10, 10, 410, 110), 400 * 100);

  Canvas second(420, 120);
  DrawPicture(pdf, wide, 210, 60, 0, 2);
  EXPECT_TRUE(Near(second.at(12, 12), kGreen));
  EXPECT_TRUE(Near(second.at(407, 107), kGreen));
  EXPECT_EQ(second.painted(10, 10, 410, 110), 400 * 100);
  KillPicture(pdf);
}

TEST(DrawPDFPicture, PagesOutsideTheDocumentDrawNothing) {
  PicHandle pdf = GetPicture(FixturePath("images/two_pages.pdf"));
  for (int page : {0, -1, 3, std::numeric_limits<std::int32_t>::max(),
                   std::numeric_limits<std::int32_t>::min()}) {
    Canvas canvas(40, 40);
    Rect r;
    SetRect(r, 0, 0, 40, 40);
    DrawPicture(pdf, r, 20, 20, 0, page);
    EXPECT_EQ(canvas.painted(0, 0, 40, 40), 0) << "page " << page;
  }
  KillPicture(pdf);
}

// Media box x 50, y 30, 200 × 100, grey all over, with a black square at its
// lower left corner that lies outside the crop box (x from 70, y from 50).
// Drawn at twice its size the media box fills the rectangle exactly and
// only the crop box shows.
TEST(DrawPDFPicture, MediaBoxAwayFromOriginFillsTheRectangleClippedToCropBox) {
  PicHandle pdf = GetPicture(FixturePath("images/offset_crop.PDF"));
  ASSERT_NE(pdf->pdfDocument, nullptr);
  Canvas canvas(400, 200);
  Rect r;
  SetRect(r, 0, 0, 400, 200);
  DrawPicture(pdf, r);
  const Colour grey{128, 128, 128, 255};
  // Crop box x 70..250 → 40..400 on the screen; y 50..130 → 0..160.
  EXPECT_TRUE(Near(canvas.at(42, 2), grey)) << Describe(canvas.at(42, 2));
  EXPECT_TRUE(Near(canvas.at(397, 157), grey)) << Describe(canvas.at(397, 157));
  EXPECT_EQ(canvas.painted(40, 0, 400, 160), 360 * 160);
  // Outside the crop box: the black square's place and the strips.
  EXPECT_EQ(canvas.painted(0, 0, 38, 200), 0);
  EXPECT_EQ(canvas.painted(0, 162, 400, 200), 0);
  KillPicture(pdf);
}

// A non-invertible transform would leave the context refusing all later
// drawing; each of these draws nothing and the next drawing still shows.
TEST(DrawPictureFailures, DegenerateInputsDrawNothingAndHarmNothing) {
  PicHandle png = GetPicture(FixturePath("quadrants.png"));
  PicHandle pdf = GetPicture(FixturePath("images/two_pages.pdf"));
  PicHandle empty_box = GetPicture(FixturePath("broken/flat_media_box.pdf"));
  PicHandle none = GetPicture(FixturePath("broken/empty.png"));
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    PicHandle pic;
    Rect r;
    double h, v, angle;
  };
  const Case cases[] = {
      {"no area", png, {10, 10, 10, 30}, 20, 10, 0},
      {"no width", pdf, {10, 10, 30, 10}, 10, 20, 0},
      {"no height, turned", png, {10, 10, 10, 30}, 20, 10, 45},
      {"empty media box", empty_box, {0, 0, 40, 40}, 20, 20, 0},
      {"nothing loaded", none, {0, 0, 40, 40}, 20, 20, 0},
      {"null picture", nullptr, {0, 0, 40, 40}, 20, 20, 0},
      {"infinite angle", png, {0, 0, 40, 40}, 20, 20, inf},
      {"NaN angle", pdf, {0, 0, 40, 40}, 20, 20, nan},
      {"NaN centre", png, {0, 0, 40, 40}, nan, 20, 0},
      {"centre beyond the reals", png, {0, 0, 40, 40}, 1e300, 20, 0},
      {"rectangle beyond the reals", png, {0, 0, 1e300, 40}, 20, 20, 0},
      {"infinite rectangle", pdf, {0, -inf, 40, inf}, 20, 20, 0},
  };
  for (const Case& c : cases) {
    Canvas canvas(40, 40);
    DrawPicture(c.pic, c.r, c.h, c.v, c.angle);
    EXPECT_EQ(canvas.painted(0, 0, 40, 40), 0) << c.what;
    Rect whole;
    SetRect(whole, 0, 0, 16, 16);
    DrawPicture(png, whole);
    EXPECT_TRUE(Near(canvas.at(3, 3), kRed)) << c.what << ": later drawing lost";
  }
  for (PicHandle pic : {png, pdf, empty_box, none}) KillPicture(pic);
}

bool SameTransform(CGAffineTransform a, CGAffineTransform b) {
  return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

// Each call leaves the state as it found it: transform, clip, fill colour
// and blend mode, whether it drew, clipped to a crop box, or bailed out.
TEST(DrawPictureFailures, GraphicsStateIsAlwaysRestored) {
  PicHandle png = GetPicture(FixturePath("quadrants.png"));
  PicHandle pdf = GetPicture(FixturePath("images/offset_crop.PDF"));
  PicHandle empty_box = GetPicture(FixturePath("broken/flat_media_box.pdf"));
  struct Call {
    const char* what;
    PicHandle pic;
    double angle;
    std::int32_t page;
  };
  const Call calls[] = {
      {"image", png, 0, 1},        {"turned image", png, 30, 1}, {"pdf", pdf, 0, 1},
      {"turned pdf", pdf, 77, 1},  {"missing page", pdf, 0, 9},  {"empty box", empty_box, 0, 1},
  };
  for (const Call& c : calls) {
    Canvas canvas(40, 40);
    CGContextRef context = canvas.context();
    CGContextTranslateCTM(context, 1, 2);
    CGContextSetRGBFillColor(context, 0, 0, 1, 1);
    const CGAffineTransform before = CGContextGetCTM(context);
    Rect r;
    SetRect(r, 4, 4, 20, 20);
    DrawPicture(c.pic, r, 10, 10, c.angle, c.page);
    EXPECT_TRUE(SameTransform(CGContextGetCTM(context), before)) << c.what;
    // No clip left behind (the crop box's clip would keep this corner
    // clear) and the fill colour is the one set before.
    CGContextFillRect(context, CGRectMake(29, 28, 10, 10));
    EXPECT_TRUE(Near(canvas.at(38, 38), kBlue)) << c.what;
  }
  for (PicHandle pic : {png, pdf, empty_box}) KillPicture(pic);
}

// No port bound yet, or a port without a context: nothing happens.
TEST(DrawPictureFailures, DrawPDFDocumentWithoutContextOrDocument) {
  PicHandle pdf = GetPicture(FixturePath("images/two_pages.pdf"));
  DrawPDFDocument(nullptr, CGRectMake(0, 0, 10, 10), pdf->pdfDocument.get(), 1);
  Canvas canvas(20, 20);
  DrawPDFDocument(canvas.context(), CGRectMake(0, 0, 10, 10), nullptr, 1);
  EXPECT_EQ(canvas.painted(0, 0, 20, 20), 0);
  KillPicture(pdf);
}

}  // namespace
