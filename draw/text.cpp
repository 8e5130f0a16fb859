// Text at the pen: the current font and style, strings and characters drawn
// on the baseline (optionally turned), and the decoration lines.
#include <cmath>
#include <numbers>
#include <string>

#include "draw/pintra.h"
#include "draw/real_format_internal.h"
#include "foundation/say.h"

std::string gCurrentFontName = "Geneva";
double gCurrentFontSize = 12;
std::uint16_t gTextFace = 0;
double gExtendValue = 1.5;

const std::string_view kFontNames[25] = {
    "",        "Chicago",    "NewYork", "Geneva", "Monaco",       "Venice",  "London",
    "Athens",  "SanFrancisco", "Toronto", "",     "Cairo",        "LosAngeles", "",
    "",        "",           "",        "",       "",             "",        "Times",
    "Helvetica", "Courier",  "Symbol",  "Mobile",
};

void InternalUpdateFont() {
  std::string name = gCurrentFontName;
  if (gTextFace & kStyleBold) name += " Bold";
  if (gTextFace & kStyleItalic) name += " Italic";
  CGContextSelectFont(PortContext(), name.c_str(), static_cast<CGFloat>(gCurrentFontSize),
                      kCGEncodingMacRoman);
  gFontExists = true;
}

namespace {

// Text space to user space: mirror (the port is flipped, glyphs are drawn
// y-up), stretch along the baseline, then turn counterclockwise as seen on
// the screen. In the y-down user space that turn is a rotation by −θ.
CGAffineTransform TextMatrix(double width_factor, double theta) {
  const CGAffineTransform turn = CGAffineTransformMakeRotation(static_cast<CGFloat>(-theta));
  return CGAffineTransformScale(turn, static_cast<CGFloat>(width_factor), -1);
}

struct TextRun {
  Point start;
  Point end;
  double theta;
};

// One line parallel to the baseline, `d` below it (negative: above), in the
// stroke colour, `thickness` wide.
void DecorationLine(const TextRun& run, double d, double thickness) {
  const double dh = d * std::sin(run.theta), dv = d * std::cos(run.theta);
  const double remembered = gPenSize;
  PenSize(thickness);
  MoveTo(run.start.h + dh, run.start.v + dv);
  LineTo(run.end.h + dh, run.end.v + dv);
  // The context keeps the thickness until the caller's state is restored.
  gPenSize = remembered;
  gCurrentPoint = run.end;
}

// Drops the shadow (and the text matrix) for the decoration, keeping one
// saved state open for DrawString to restore.
void ResaveState(CGContextRef c) {
  CGContextRestoreGState(c);
  CGContextSaveGState(c);
}

void DrawDecorations(CGContextRef c, const TextRun& run) {
  FontInfo info{};
  if (gTextFace & kStyleUnderline) {
    GetFontInfo(info);
    const double d = info.underlinePos + info.underlineThickness / 2;
    Say("underlinepos = " + FormatReal(info.underlinePos));
    Say("underlineoffset.h = " + FormatReal(d * std::sin(run.theta)));
    Say("underlineoffset.v = " + FormatReal(d * std::cos(run.theta)));
    ResaveState(c);
    DecorationLine(run, d, info.underlineThickness);
  }
  if (gTextFace & kStyleStrikeThrough) {
    GetFontInfo(info);
    ResaveState(c);
    DecorationLine(run, -info.ascent / 3, info.underlineThickness);
  }
  if (gTextFace & kStyleOverline) {
    GetFontInfo(info);
    ResaveState(c);
    DecorationLine(run, -info.ascent, info.underlineThickness);
  }
  if (gTextFace & kStyleDoubleUnderline) {
    GetFontInfo(info);
    ResaveState(c);
    DecorationLine(run, info.underlinePos + info.underlineThickness / 2, info.underlineThickness);
    DecorationLine(run, info.underlinePos + 2 * info.underlineThickness, info.underlineThickness);
  }
}

}  // namespace

void DrawString(ConstStr255Param s, double angle) {
  CGContextRef c = PortContext();
  const double theta = angle / 180 * std::numbers::pi;
  if (!gFontExists) InternalUpdateFont();

  // The drawing mode is set outside the saved state and stays in the
  // context. The outline's colours are set inside it: left behind, the
  // transparent text fill colour would make every later fill and string
  // invisible.
  const bool outlined = gTextFace & kStyleOutline;
  CGContextSetTextDrawingMode(c, outlined ? kCGTextFillStroke : kCGTextFill);

  TextRun run{gCurrentPoint, gCurrentPoint, theta};
  double width_factor = 1;
  if (gTextFace & kStyleExtend) width_factor = gExtendValue;
  if (gTextFace & kStyleCondense) width_factor = 1 / gExtendValue;  // condense wins

  CGContextSaveGState(c);
  if (outlined) {
    CGContextSetRGBStrokeColor(c, static_cast<CGFloat>(gForeColorRed),
                               static_cast<CGFloat>(gForeColorGreen),
                               static_cast<CGFloat>(gForeColorBlue),
                               static_cast<CGFloat>(gForeColorAlpha));
    CGContextSetRGBFillColor(c, static_cast<CGFloat>(gTextFillColorRed),
                             static_cast<CGFloat>(gTextFillColorGreen),
                             static_cast<CGFloat>(gTextFillColorBlue),
                             static_cast<CGFloat>(gTextFillColorAlpha));
  }
  if (gTextFace & kStyleShadow) {
    const double offset = gCurrentFontSize / 8;
    PintraSetShadow(offset, offset, 4, 0, 0, 0, 1);
  }
  CGContextSetTextMatrix(c, TextMatrix(width_factor, theta));
  CGContextShowTextAtPoint(c, static_cast<CGFloat>(run.start.h), static_cast<CGFloat>(run.start.v),
                           reinterpret_cast<const char*>(s.chars()), s.length());
  // Without a context nothing was drawn and there is no end to read: the
  // pen stays at the start.
  if (c) {
    const CGPoint end = CGContextGetTextPosition(c);
    run.end = MakePt(end.x, end.y);
    gCurrentPoint = run.end;
  }
  DrawDecorations(c, run);
  CGContextRestoreGState(c);
}

void DrawChar(char c) {
  Str255 s;
  s[0] = 1;
  s[1] = static_cast<unsigned char>(c);
  DrawString(s);
}
