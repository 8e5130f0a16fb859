// Text at the pen: where the pen ends, which way glyphs face, the width
// factors, the decorations and their report, the lazy font selection and
// the metrics.
#include <cmath>

#include <gtest/gtest.h>

#include "canvas.h"
#include "draw/real_format_internal.h"
#include "pintra_fixture.h"

namespace {

using drawtest::Canvas;
using drawtest::PintraTest;

// The reset restores Geneva 12 and plain style but does not clear gFontExists. Constructing a
// Canvas does, because it binds, so a test that changes the font or style needs a new Canvas or a
// bind() before the change is sure to reach the drawing.
class TextTest : public PintraTest {};

// The advance of `s` drawn with the pen at (0, 20) in the current style.
double Advance(const char* s) {
  // A new canvas on each call forces a new font selection, so the current gTextFace and
  // gCurrentFontSize apply. The pen starts at h 0, which makes its final h the advance itself.
  Canvas canvas(200, 40);
  MoveTo(0, 20);
  DrawString(s);
  return gCurrentPoint.h;
}

TEST_F(TextTest, ANineAtTheTargetsPenSitsOnTheBaselineUpright) {
  Canvas canvas(24, 24);
  MoveTo(4, 12);
  DrawString("9");
  EXPECT_EQ(gCurrentPoint.v, 12);
  EXPECT_GT(gCurrentPoint.h, 4 + 4);  // a digit of 12 points is wider than 4
  EXPECT_LT(gCurrentPoint.h, 4 + 12);
  // The glyph rises above the baseline, none of it below.
  EXPECT_GT(canvas.inked_pixels(0, 0, 24, 12), 20);
  // Row 12, directly under the baseline, is in neither count, which leaves room for a round digit
  // to dip slightly below the line.
  EXPECT_EQ(canvas.inked_pixels(0, 13, 24, 24), 0);
  // It starts at the pen: nothing left of h 4.
  EXPECT_EQ(canvas.inked_pixels(0, 0, 4, 24), 0);
}

TEST_F(TextTest, GlyphsComeOutUprightInTheFlippedPort) {
  // A T's widest row is its bar, at the top.
  Canvas canvas(24, 24);
  MoveTo(4, 16);
  DrawString("T");
  int widest_row = -1, widest = 0;
  for (int y = 0; y < 24; ++y) {
    const int n = canvas.inked_pixels(0, y, 24, y + 1);
    // The strict comparison keeps the topmost of equally wide rows. The baseline is at v 16, so a
    // T mirrored about it would have its bar below row 16, outside the range checked next.
    if (n > widest) widest = n, widest_row = y;
  }
  EXPECT_LT(widest_row, 10);
  EXPECT_GT(widest_row, 2);
}

TEST_F(TextTest, OutlinedTextLeavesLaterTextVisible) {
  Canvas canvas(80, 40);
  gTextFace = kStyleOutline;
  MoveTo(2, 15);
  DrawString("O");
  EXPECT_GT(canvas.inked_pixels(0, 0, 40, 20), 10);  // the outline, in the fore colour
  // Same canvas and no new binding: whatever drawing state the outline left in the context would
  // act on this second O. The two letters are counted in separate halves, rows 0 to 19 and 20 to
  // 39.
  gTextFace = 0;
  MoveTo(2, 35);
  DrawString("O");
  EXPECT_GT(canvas.inked_pixels(0, 20, 40, 40), 10);
}

TEST_F(TextTest, TheEmptyStringDrawsNothingAndLeavesThePen) {
  Canvas canvas(24, 24);
  MoveTo(4, 12);
  DrawString("");
  EXPECT_EQ(gCurrentPoint.h, 4);
  EXPECT_EQ(gCurrentPoint.v, 12);
  EXPECT_EQ(canvas.inked_pixels(0, 0, 24, 24), 0);
}

TEST_F(TextTest, ThePenAdvancesByTheText) {
  const double one = Advance("8");
  EXPECT_NEAR(Advance("88"), 2 * one, 1e-3);
  EXPECT_NEAR(Advance("8888"), 4 * one, 1e-3);
}

TEST_F(TextTest, DrawCharLeavesThePenWhereDrawStringOfThatCharacterDoes) {
  for (char c : {'1', '9', 'W', ' '}) {
    Canvas canvas(40, 40);
    MoveTo(3, 20);
    DrawChar(c);
    const Point by_char = gCurrentPoint;
    MoveTo(3, 20);
    const char s[2] = {c, 0};
    DrawString(s);
    EXPECT_EQ(by_char.h, gCurrentPoint.h) << c;
    EXPECT_EQ(by_char.v, gCurrentPoint.v) << c;
  }
}

TEST_F(TextTest, TextTurnedNinetyDegreesRunsUpward) {
  Canvas canvas(40, 80);
  MoveTo(30, 70);
  DrawString("ABC", 90);
  EXPECT_NEAR(gCurrentPoint.h, 30, 1e-3);
  // v grows downward, so text running up lowers it: the whole advance, more than 15 points, comes
  // off v and h stays at 30.
  EXPECT_LT(gCurrentPoint.v, 70 - 15);
  // The glyphs stand on a baseline that runs up at h 30, their tops to the
  // left of it.
  EXPECT_GT(canvas.inked_pixels(15, 30, 30, 70), 40);
  EXPECT_EQ(canvas.inked_pixels(32, 0, 40, 80), 0);
  EXPECT_EQ(canvas.inked_pixels(0, 72, 40, 80), 0);
}

TEST_F(TextTest, TextTurnedFortyFiveDegreesEndsUpAndToTheRight) {
  Canvas canvas(60, 60);
  MoveTo(5, 50);
  DrawString("MM", 45);
  // At 45 degrees the advance splits equally between the axes: an advance of 20 would add about
  // 14.14 to h and take 14.14 from v.
  EXPECT_NEAR(gCurrentPoint.h - 5, 50 - gCurrentPoint.v, 1e-3);
  EXPECT_GT(gCurrentPoint.h, 5 + 10);
}

struct WidthCase {
  std::uint16_t face;
  double factor;
};

constexpr WidthCase kWidths[] = {
    {kStyleExtend, 1.5},
    {kStyleCondense, 1 / 1.5},
    {kStyleCondense | kStyleExtend, 1 / 1.5},  // condense wins
};

TEST_F(TextTest, ExtendAndCondenseScaleTheAdvance) {
  // Measured while gTextFace is still 0; the loop below changes it and leaves it changed until
  // TearDown.
  const double plain = Advance("MWM");
  for (const WidthCase& c : kWidths) {
    gTextFace = c.face;
    EXPECT_NEAR(Advance("MWM"), plain * c.factor, 0.01) << "face " << c.face;
  }
}

TEST_F(TextTest, TheUnderlineLiesItsDistanceBelowTheBaselineAndIsReported) {
  FontInfo info{};
  GetFontInfo(info);
  ASSERT_GT(info.underlineThickness, 0);
  // The stroke is centred on its path, so the path lies half a thickness below the underline's
  // upper edge. A position of 1 and a thickness of 0.5 would give d = 1.25 and a line covering 1
  // to 1.5.
  const double d = info.underlinePos + info.underlineThickness / 2;

  Canvas canvas(80, 40);
  gTextFace = kStyleUnderline;
  PenSize(7);
  gPenSize = 7;
  MoveTo(10, 20);
  testing::internal::CaptureStdout();
  DrawString("__");
  const std::string out = testing::internal::GetCapturedStdout();
  // The report is compared character for character, line order included. For unturned text the
  // offset lies wholly in v.
  EXPECT_EQ(out, "underlinepos = " + FormatReal(info.underlinePos) + "\n" +
                     "underlineoffset.h = " + FormatReal(0) + "\n" +
                     "underlineoffset.v = " + FormatReal(d) + "\n");
  EXPECT_EQ(gPenSize, 7);  // the decoration's thickness was not kept
  const double end = gCurrentPoint.h;
  EXPECT_EQ(gCurrentPoint.v, 20);
  // The line spans the text at v 20 + d; a column past the glyphs' ink but
  // inside the run shows only the line.
  const int row = static_cast<int>(std::floor(20 + d));
  EXPECT_GT(canvas.ink(static_cast<int>(end) - 1, row), 100);
  EXPECT_EQ(canvas.ink(static_cast<int>(end) + 2, row), 0);
}

TEST_F(TextTest, UnderlineOfTurnedTextIsOffsetAcrossTheBaseline) {
  FontInfo info{};
  GetFontInfo(info);
  const double d = info.underlinePos + info.underlineThickness / 2;
  Canvas canvas(40, 60);
  gTextFace = kStyleUnderline;
  MoveTo(20, 50);
  testing::internal::CaptureStdout();
  DrawString("ab", 90);
  const std::string out = testing::internal::GetCapturedStdout();
  // For text running up, below the baseline means to the right, so d moves into h. The v part is
  // not compared: cos(M_PI / 2) is about 6e-17 in doubles, not 0, and sixteen decimals would show
  // it.
  EXPECT_NE(out.find("underlineoffset.h = " + FormatReal(d * std::sin(M_PI / 2))), std::string::npos)
      << out;
}

TEST_F(TextTest, EveryDecorationKeepsGPenSize) {
  // A braced list in a range-for needs a single element type, and | on two 16-bit styles yields
  // int, hence the cast on the combined face.
  for (std::uint16_t face : {kStyleUnderline, kStyleStrikeThrough, kStyleOverline,
                             kStyleDoubleUnderline, static_cast<std::uint16_t>(kStyleShadow | kStyleOutline)}) {
    Canvas canvas(60, 30);
    gTextFace = face;
    PenSize(3);
    testing::internal::CaptureStdout();
    MoveTo(2, 20);
    DrawString("Ab");
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(gPenSize, 3) << "face " << face;
  }
}

TEST_F(TextTest, ThePenEndsAtTheTextsEndWithEveryDecoration) {
  const double plain = Advance("Hi");
  for (std::uint16_t face : {kStyleUnderline, kStyleStrikeThrough, kStyleOverline,
                             kStyleDoubleUnderline}) {
    gTextFace = face;
    testing::internal::CaptureStdout();
    // A decoration must not leave the pen at its own line's position. Only h is compared, since
    // Advance returns nothing else.
    EXPECT_NEAR(Advance("Hi"), plain, 1e-3) << "face " << face;
    testing::internal::GetCapturedStdout();
  }
}

TEST_F(TextTest, TheFontIsSelectedOnceAfterEachBinding) {
  Canvas canvas(200, 40);
  MoveTo(0, 20);
  DrawString("M");
  EXPECT_TRUE(gFontExists);
  const double at12 = gCurrentPoint.h;
  // A new size takes effect only at the next selection, after a binding.
  gCurrentFontSize = 24;
  MoveTo(0, 20);
  DrawString("M");
  EXPECT_NEAR(gCurrentPoint.h, at12, 1e-3);
  // Binding clears gFontExists, so the next DrawString selects the font again, now at 24 points,
  // and the advance doubles.
  canvas.bind();
  EXPECT_FALSE(gFontExists);
  MoveTo(0, 20);
  DrawString("M");
  EXPECT_NEAR(gCurrentPoint.h, 2 * at12, 0.05);
}

TEST_F(TextTest, GetFontInfoScalesTheFontsMetricsAndKeepsWidMax) {
  FontInfo at12{};
  at12.widMax = 42;
  GetFontInfo(at12);
  EXPECT_EQ(at12.widMax, 42);
  EXPECT_GT(at12.ascent, 6);
  EXPECT_LT(at12.ascent, 14);
  EXPECT_GT(at12.descent, 1);
  EXPECT_GE(at12.leading, 0);
  EXPECT_GT(at12.underlinePos, 0);  // below the baseline
  EXPECT_GT(at12.underlineThickness, 0);
  // No binding follows, yet the metrics double: GetFontInfo goes by gCurrentFontSize at the time
  // of the call, unlike drawing, which keeps the selected font.
  gCurrentFontSize = 24;
  FontInfo at24{};
  GetFontInfo(at24);
  EXPECT_NEAR(at24.ascent, 2 * at12.ascent, 1e-4);
  EXPECT_NEAR(at24.descent, 2 * at12.descent, 1e-4);
  EXPECT_NEAR(at24.underlinePos, 2 * at12.underlinePos, 1e-4);
  EXPECT_NEAR(at24.underlineThickness, 2 * at12.underlineThickness, 1e-4);
}

TEST_F(TextTest, AnUnknownFontHasZeroMetricsAndDrawsNothing) {
  gCurrentFontName = "NoSuchFace";
  // Starting from nonzero values shows that the zeros are really written. The 7 is widMax, which
  // GetFontInfo leaves to the caller.
  FontInfo info{1, 1, 7, 1, 1, 1};
  GetFontInfo(info);
  EXPECT_EQ(info.ascent, 0);
  EXPECT_EQ(info.descent, 0);
  EXPECT_EQ(info.widMax, 7);
  EXPECT_EQ(info.leading, 0);
  EXPECT_EQ(info.underlinePos, 0);
  EXPECT_EQ(info.underlineThickness, 0);
  Canvas canvas(40, 20);  // a fresh context: no font was ever selected
  MoveTo(2, 15);
  DrawString("abc");
  EXPECT_EQ(canvas.inked_pixels(0, 0, 40, 20), 0);
  EXPECT_EQ(gCurrentPoint.h, 2);
}

TEST_F(TextTest, FontNamesByNumber) {
  EXPECT_EQ(kFontNames[1], "Chicago");
  EXPECT_EQ(kFontNames[3], "Geneva");
  EXPECT_EQ(kFontNames[8], "SanFrancisco");
  EXPECT_EQ(kFontNames[10], "");
  EXPECT_EQ(kFontNames[12], "LosAngeles");
  EXPECT_EQ(kFontNames[19], "");
  EXPECT_EQ(kFontNames[20], "Times");
  EXPECT_EQ(kFontNames[24], "Mobile");
}

TEST(RealFormat, BlankSignSixteenDecimalsFourDigitExponent) {
  struct Case {
    double x;
    const char* text;
  };
  // The exponent always carries a sign and is padded to four digits. 0.001953125 is 2^-9 and
  // exact, so its digits end in zeros; the double nearest 1e300 is not exact, and the sixteenth
  // decimal shows it.
  constexpr Case kCases[] = {
      {2.5, " 2.5000000000000000E+0000"},
      {0, " 0.0000000000000000E+0000"},
      {-1.25, "-1.2500000000000000E+0000"},
      {1234.5, " 1.2345000000000000E+0003"},
      {0.001953125, " 1.9531250000000000E-0003"},
      {1e300, " 1.0000000000000001E+0300"},
  };
  for (const Case& c : kCases) EXPECT_EQ(FormatReal(c.x), c.text);
}

}  // namespace
