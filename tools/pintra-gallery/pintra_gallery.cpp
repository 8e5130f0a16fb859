// pintra-gallery OUT.png: draws one panel per feature of the drawing layer
// into a PNG — the game's own drawing at its real size (cells, bumper
// diagonals, the framed target, the number boxes, the credit line), lines
// in each pen mode, framed and erased rectangles, text with its metrics
// marked, the text styles, turned text, polygons and arrowheads.
//
// Everything is drawn through Pintra, bound to an offscreen view the way a
// window's redraw binds its view; the plain context calls here only paint
// backgrounds and pick colours for the marks.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "draw/pintra.h"
#include "foundation/plain_text.h"
#include "handles/cairo_handles.h"
#include "pintra_canvas/game_pieces.h"
#include "pintra_canvas/pintra_view.h"

namespace {

constexpr int kWidth = 1060;
constexpr int kHeight = 800;

PintraView* gView = nullptr;

// A new binding, as at the start of a redraw: the font is selected afresh,
// so a change of font or style takes effect.
void Rebind() { gView->bind(); }

CGContextRef Ctx() { return thePort->context; }

void Fill(double l, double t, double r, double b, float red, float green, float blue) {
  CGContextSetRGBFillColor(Ctx(), red, green, blue, 1);
  CGContextFillRect(Ctx(), CGRectMake(static_cast<CGFloat>(l), static_cast<CGFloat>(t),
                                      static_cast<CGFloat>(r - l), static_cast<CGFloat>(b - t)));
  CGContextSetRGBFillColor(Ctx(), 0, 0, 0, 1);
}

void Stroke(float red, float green, float blue) {
  CGContextSetRGBStrokeColor(Ctx(), red, green, blue, 1);
}

void Label(double h, double v, const std::string& text, double size = 10) {
  gCurrentFontSize = size;
  Rebind();
  MoveTo(h, v);
  DrawString(text.c_str());
  gCurrentFontSize = 12;
  Rebind();
}

// Each panel draws in its own coordinates, origin at its top-left corner:
// the context's transform moves it, Pintra's coordinates stay as given.
template <typename Draw>
void Panel(double left, double top, double width, double height, const char* title, Draw draw) {
  CGContextRef c = Ctx();
  CGContextSaveGState(c);
  CGContextTranslateCTM(c, static_cast<CGFloat>(left), static_cast<CGFloat>(top));
  Rebind();
  PenSize(1);
  Rect frame;
  SetRect(frame, -0.5, -0.5, width + 0.5, height + 0.5);
  Stroke(0.55f, 0.55f, 0.6f);
  FrameRect(frame);
  Stroke(0, 0, 0);
  gTextFace = kStyleBold;
  Rebind();
  MoveTo(0, -6);
  DrawString(title);
  gTextFace = 0;
  Rebind();
  CGContextClipToRect(c, CGRectMake(0, 0, static_cast<CGFloat>(width), static_cast<CGFloat>(height)));
  draw();
  CGContextRestoreGState(c);
  gCurrentFontSize = 12;
  gTextFace = 0;
  gArrowAtStart = gArrowAtEnd = false;
}

// --- The game's drawing, at its real size ------------------------------------

int BumperAt(int i, int j) {
  // A few next to the ball and the target, for the close-up.
  if ((i == 12 && j == 5) || (i == 15 && j == 7)) return 1;
  if ((i == 13 && j == 7) || (i == 15 && j == 5)) return -1;
  if (j >= 5 && j <= 7 && i >= 11 && i <= 15) return 0;
  const int k = (i * 7 + j * 13) % 23;
  return k == 0 ? 1 : k == 5 ? -1 : 0;
}

void NumBox(double left, double top, double right, double bottom, int n) {
  Rect r;
  SetRect(r, left, top, right, bottom);
  EraseRect(r);
  MoveTo(r.left + 4, r.top + 12);
  DrawString(std::to_string(n).c_str());
}

// A black disc with two white eyes and a smile, drawn with Pintra's
// curves where the game shows its ball picture.
void Ball(double h, double v) {
  const double cx = h + 8, cy = v + 8, r = 7.5;
  // Eight quadratic arcs: ends on the circle, controls where the tangents
  // of two neighbouring ends meet.
  Point ring[17];
  for (int i = 0; i <= 16; ++i) {
    const double a = i * M_PI / 8;
    const double rad = (i % 2 == 0) ? r : r / std::cos(M_PI / 8);
    ring[i] = MakePt(cx + rad * std::cos(a), cy + rad * std::sin(a));
  }
  PolyHandle disc = CreatePoly(ring);
  PaintQuadraticPoly(disc);
  KillPoly(disc);
  Rect eye;
  SetRect(eye, h + 4, v + 4, h + 6, v + 6);
  EraseRect(eye);
  SetRect(eye, h + 10, v + 4, h + 12, v + 6);
  EraseRect(eye);
  Stroke(1, 1, 1);
  PenSize(1.2);
  MoveTo(h + 4.5, v + 10);
  Line(2, 2);
  Line(3, 0);
  Line(2, -2);
  Stroke(0, 0, 0);
}

void GameWindow() {
  for (int i = 0; i < 32; ++i) {
    for (int j = 0; j < 20; ++j) DrawBumperCell(i, j, BumperAt(i, j));
  }
  NumBox(475, 324, 510, 340, 17);
  Ball(176, 96);
  DrawTargetSeven();
  // The bottom strip: separator line and credit line; the best-time box
  // overlaps the clock's by 5 points.
  DrawStripLines();
  NumBox(430, 324, 480, 340, 23);
  NumBox(475, 324, 510, 340, 17);
}

// A close-up of four cells and the target, magnified without smoothing so
// the pixels show.
void Magnified(cairo_surface_t* surface, double from_x, double from_y, double w, double h,
               double to_x, double to_y, double scale) {
  cairo_surface_flush(surface);
  CairoSurface copy(cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(w),
                                               static_cast<int>(h)));
  CairoContext cr(cairo_create(copy.get()));
  cairo_set_source_surface(cr.get(), surface, -from_x, -from_y);
  cairo_paint(cr.get());
  cr.reset(cairo_create(surface));
  cairo_translate(cr.get(), to_x, to_y);
  cairo_scale(cr.get(), scale, scale);
  cairo_set_source_surface(cr.get(), copy.get(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_NEAREST);
  cairo_paint(cr.get());
  cr.reset();
  cairo_surface_mark_dirty(surface);
}

// --- One feature per panel ----------------------------------------------------

void PenModes() {
  // Stripes of white, grey, sky blue and black under strokes of orange in
  // each mode.
  const float stripes[4][3] = {{1, 1, 1}, {0.6f, 0.6f, 0.6f}, {0.45f, 0.7f, 0.95f}, {0, 0, 0}};
  for (int s = 0; s < 4; ++s) Fill(70 + s * 40, 0, 110 + s * 40, 150, stripes[s][0], stripes[s][1], stripes[s][2]);
  struct Mode {
    std::int16_t mode;
    const char* name;
  };
  constexpr Mode kModes[] = {{8, "copy"}, {9, "or"}, {11, "bic"}, {10, "xor"}};
  double v = 20;
  for (const Mode& m : kModes) {
    Label(6, v + 4, std::to_string(m.mode) + " " + m.name);
    CGContextSaveGState(Ctx());
    Stroke(1, 0.55f, 0.1f);
    PenMode(m.mode);
    PenSize(8);
    MoveTo(60, v);
    LineTo(240, v);
    CGContextRestoreGState(Ctx());
    v += 28;
  }
  // Exclusive-or twice. The Porter-Duff operator leaves nothing where
  // opaque meets opaque: on this opaque RGB surface the cleared pixels read
  // black, and the second pass does not bring the white back.
  Label(6, v + 4, "xor x2");
  CGContextSaveGState(Ctx());
  PenMode(10);
  PenSize(3);
  for (int pass = 0; pass < 2; ++pass) {
    MoveTo(60, v);
    LineTo(240, v);
  }
  CGContextRestoreGState(Ctx());
}

void Rectangles() {
  double h = 8;
  for (double w : {1.0, 2.0, 3.0, 4.0}) {
    PenSize(w);
    Rect r;
    SetRect(r, h, 14, h + 24, 38);
    FrameRect(r);
    Label(h + 2, 54, "w " + std::to_string(static_cast<int>(w)), 9);
    h += 38;
  }
  PenSize(1);
  Rect half;
  SetRect(half, h + 0.5, 14.5, h + 23.5, 37.5);
  FrameRect(half);
  Label(h - 4, 54, "w 1 at .5", 9);
  // EraseRect punches the back colour into a grey field.
  Fill(8, 70, 110, 140, 0.6f, 0.6f, 0.6f);
  Rect hole;
  SetRect(hole, 18, 84, 50, 126);
  EraseRect(hole);
  SetRect(hole, 66, 84, 98, 126);
  EraseRect(hole);
  PenSize(2);
  FrameRect(hole);
  Label(118, 96, "EraseRect,", 9);
  Label(118, 108, "then FrameRect w 2", 9);
  // A rectangle with right < left and bottom < top keeps its values.
  Rect inverted;
  SetRect(inverted, 222, 142, 190, 118);
  FrameRect(inverted);
  Label(118, 134, "right < left", 9);
}

void TextMetrics() {
  const double size = 40;
  gCurrentFontSize = size;
  Rebind();
  FontInfo info{};
  GetFontInfo(info);
  const double h0 = 12, base = 70;
  MoveTo(h0, base);
  DrawString("Hxgy 9");
  Point end;
  GetPen(end);
  gCurrentFontSize = 12;
  Rebind();
  auto mark = [&](double v, float r, float g, float b, const std::string& name, double dh = 0) {
    CGContextSaveGState(Ctx());
    Stroke(r, g, b);
    PenSize(1);
    MoveTo(h0 - 6, v);
    LineTo(end.h + 6, v);
    CGContextRestoreGState(Ctx());
    Label(end.h + 10 + dh, v + 3, name, 9);
  };
  mark(base, 0.1f, 0.4f, 1, "baseline");
  mark(base - info.ascent, 0.9f, 0.2f, 0.2f, "ascent " + std::to_string(info.ascent).substr(0, 5));
  mark(base + info.descent, 0.2f, 0.6f, 0.2f, "descent " + std::to_string(info.descent).substr(0, 4));
  mark(base + info.underlinePos, 0.7f, 0.3f, 0.8f, "underline", 50);
  // The pen before and after the string.
  Fill(h0 - 2, base - 2, h0 + 2, base + 2, 1, 0.5f, 0);
  Fill(end.h - 2, end.v - 2, end.h + 2, end.v + 2, 1, 0.5f, 0);
  Label(h0, base + 30, "pen (12, 70) before, (" + std::to_string(static_cast<int>(end.h)) +
                           ", 70) after: the advance of the real font");

  // The game's size: digits at the pen, baseline marked.
  MoveTo(12, 130);
  DrawString("0123456789 Geneva 12, the game's size");
  const double text_end = gCurrentPoint.h;
  CGContextSaveGState(Ctx());
  Stroke(0.1f, 0.4f, 1);
  PenSize(1);
  MoveTo(8, 130.5);
  LineTo(text_end + 4, 130.5);
  CGContextRestoreGState(Ctx());
}

void Styles() {
  struct Style {
    std::uint16_t face;
    const char* name;
  };
  constexpr Style kStyles[] = {
      {0, "plain"},
      {kStyleBold, "bold"},
      {kStyleItalic, "italic"},
      {kStyleUnderline, "underline"},
      {kStyleOutline, "outline"},
      {kStyleShadow, "shadow"},
      {kStyleCondense, "condense"},
      {kStyleExtend, "extend"},
      {kStyleStrikeThrough, "line through"},
      {kStyleDoubleUnderline, "double underline"},
      {kStyleOverline, "line over"},
  };
  double v = 22;
  // The underline style reports its offsets on standard output; the
  // gallery's only output is its picture.
  std::fflush(stdout);
  if (!std::freopen("/dev/null", "w", stdout)) return;
  for (const Style& s : kStyles) {
    gTextFace = s.face;
    gCurrentFontSize = 16;
    Rebind();
    MoveTo(8, v);
    DrawString("Geneva Hgx");
    gTextFace = 0;
    gCurrentFontSize = 12;
    Label(150, v, s.name);
    v += 21;
  }
}

void TurnedText() {
  for (double angle : {0.0, 45.0, 90.0, 180.0, 270.0}) {
    MoveTo(118, 118);
    DrawString(("   " + std::to_string(static_cast<int>(angle)) + " degrees").c_str(), angle);
  }
  Fill(116, 116, 120, 120, 1, 0.5f, 0);
}

void Polygons() {
  Point star[10];
  for (int i = 0; i < 10; ++i) {
    const double a = -M_PI / 2 + i * M_PI / 5, r = (i % 2 == 0) ? 50 : 20;
    star[i] = MakePt(60 + r * std::cos(a), 70 + r * std::sin(a));
  }
  PolyHandle straight = CreatePoly(star);
  PaintPoly(straight);
  KillPoly(straight);
  Label(30, 140, "PaintPoly");
  // Four quadratic curves through the corners' midpoints: controls at the
  // corners of a square.
  const Point blob[] = {MakePt(190, 20),  MakePt(240, 20),  MakePt(240, 70),
                        MakePt(240, 120), MakePt(190, 120), MakePt(140, 120),
                        MakePt(140, 70),  MakePt(140, 20),  MakePt(190, 20)};
  PolyHandle curved = CreatePoly(blob);
  CGContextSetRGBFillColor(Ctx(), 0.2f, 0.45f, 0.85f, 1);
  PaintQuadraticPoly(curved);
  KillPoly(curved);
  CGContextSetRGBFillColor(Ctx(), 0, 0, 0, 1);
  // The control points, marked.
  for (int i = 1; i < 9; i += 2) Fill(blob[i].h - 2, blob[i].v - 2, blob[i].h + 2, blob[i].v + 2, 1, 0.5f, 0);
  Label(140, 140, "PaintQuadraticPoly");
}

void Arrows() {
  PenSize(3);
  struct Head {
    ArrowStyle style;
    const char* name;
  };
  const Head kHeads[] = {
      {{5, 4, 0, 0.5, 0.5, 0, 0.25, false}, "triangle"},
      {{5, 5, 0.3, 0.5, 0.3, 0, 0.25, false}, "barbed"},
      {{5, 5, 0.3, 0.5, 0.3, 0.1, 0.25, true}, "curved"},
      {{3, 3, -0.5, 0.5, 0.5, 0, 0, false}, "barbs ahead"},
  };
  double v = 20;
  for (const Head& head : kHeads) {
    gArrowAtEnd = true;
    gHead = head.style;
    MoveTo(10, v);
    LineTo(150, v);
    gArrowAtEnd = false;
    Label(160, v + 4, head.name);
    v += 26;
  }
  gArrowAtStart = gArrowAtEnd = true;
  gNock = {3, 4, -0.3, 0.5, 0.5, 0, 0.25, false};
  gHead = {5, 4, 0.2, 0.5, 0.4, 0, 0.25, true};
  MoveTo(20, v + 30);
  LineTo(150, v - 4);
  gArrowAtStart = gArrowAtEnd = false;
  Label(160, v + 10, "nock, head");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pintra-gallery OUT.png\n");
    return 2;
  }
  // Offscreen only: the headless host, chosen by name, answers the
  // screen query, so the gallery runs without a display.
  setenv("CAROMBLE_HOST", "headless", 1);

  CairoSurface white(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight));
  CairoContext cr(cairo_create(white.get()));
  cairo_set_source_rgb(cr.get(), 1, 1, 1);
  cairo_paint(cr.get());
  cr.reset();
  PintraView view(std::move(white));
  cairo_surface_t* surface = view.surface();
  gView = &view;

  Panel(16, 24, 512, 342, "The game window at its real size", GameWindow);
  Panel(544, 24, 250, 150, "Pen modes", PenModes);
  Panel(810, 24, 234, 150, "Framed and erased rectangles", Rectangles);
  Panel(544, 200, 500, 166, "Text at the pen, with the font's metrics", TextMetrics);
  Panel(16, 392, 260, 238, "Text styles", Styles);
  Panel(292, 392, 236, 238, "Turned text", TurnedText);
  Panel(544, 392, 250, 160, "Polygons", Polygons);
  Panel(810, 392, 234, 160, "Arrowheads", Arrows);
  Panel(16, 656, 1028, 132, "Close-ups: bumper cells, ball and target; the strip's start (x4); the number boxes (x3)", [] {});
  // Bumper cells, the ball and the target; the start of the strip; the
  // overlapping number boxes.
  Magnified(surface, 16 + 176, 24 + 80, 80, 48, 16 + 8, 656 + 2, 2.6);
  Magnified(surface, 16 + 0, 24 + 316, 120, 26, 16 + 230, 656 + 14, 4);
  Magnified(surface, 16 + 424, 24 + 316, 88, 26, 16 + 1028 - 8 - 264, 656 + 14, 3);

  const cairo_status_t status = cairo_surface_write_to_png(surface, argv[1]);
  if (status != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "pintra-gallery: cannot write %s: %s\n", PlainText(argv[1]).c_str(),
                 cairo_status_to_string(status));
    return 1;
  }
  return 0;
}
