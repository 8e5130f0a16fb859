// Pintra: a drawing vocabulary of ports, pens, rectangles and strings with
// real-valued coordinates, drawn through the 2D context of the view that is
// bound as the current port.
//
// Coordinates are the bound view's points: origin at its top-left corner,
// h growing to the right and v growing downward. Pintra passes every
// coordinate to the context unchanged; the downward v comes from the view,
// which reports itself flipped. All state is module state, main thread only.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "appkit/geometry.h"
#include "cg/cg_context.h"
#include "cg/cg_geometry.h"
#include "cg/cg_path.h"
#include "foundation/string.h"
#include "toolbox/str255.h"

class NSView;
class NSWindow;

// ---------------------------------------------------------------------------
// Geometry (draw/geometry.cpp)

// Fields in this order; nothing normalises a rectangle, so right < left
// keeps its values.
struct Rect {
  double top, left, bottom, right;
};

// The vertical coordinate comes first.
struct Point {
  double v, h;
};

// Arguments in the order left, top, right, bottom, unlike the fields.
void SetRect(Rect& r, double left, double top, double right, double bottom);
// Horizontal first, the reverse of the field order.
Point MakePt(double h, double v);
// x = left, y = top, width = right − left, height = bottom − top: the
// differences are taken in full precision, then narrowed; signs are kept.
CGRect RectToCGRect(const Rect& r);
// left = x, top = y, right = x + width, bottom = y + height, widened first.
Rect CGRectToRect(CGRect c);
Rect NSRectToRect(NSRect n);

// ---------------------------------------------------------------------------
// The current port (draw/port.cpp)

// The port record: the context that drawing goes to (may be absent) and the
// frame of the bound view.
struct GWorld {
  CGContextRef context;
  Rect portRect;
};
using GWorldPtr = GWorld*;

// The main screen's frame, in points, recorded once by InitGraf.
struct QDGlobals {
  Rect screenBounds;
};

// Empty until the first binding; afterwards always the same record, which
// every later binding overwrites and which lives until the program ends.
extern GWorldPtr thePort;
extern QDGlobals qd;
extern bool gQDInitialized;
// Set to 1 by every binding.
extern int gFlipMode;
// The current font has been selected into the bound context. Every binding
// clears it; the next text drawing selects the font again.
extern bool gFontExists;

// Runs once: records the main screen's frame in qd. The first binding calls it.
void InitGraf();
// Binds `view` together with the graphics context that is current at the
// moment of the call (none when no drawing is in progress). Drawing goes to
// that context until the next binding.
void UseNSViewContext(NSView* view);
void SetPort(NSView* view);
// Binds the window's content view.
void SetPortWindowPort(NSWindow* window);
// r := the port's portRect.
void GetPortBounds(GWorldPtr port, Rect& r);
// The bound port's context; none before the first binding or when the
// binding found no current context. Every drawing operation goes here.
CGContextRef PortContext();

// ---------------------------------------------------------------------------
// Pen, lines, rectangles and colours (draw/pen.cpp, draw/rects.cpp,
// draw/colors.cpp)

extern Point gCurrentPoint;
// The last width given to PenSize; also the unit of arrow geometry.
extern double gPenSize;

// Fore colour: fills arrowheads and strokes outlined text.
extern double gForeColorRed, gForeColorGreen, gForeColorBlue, gForeColorAlpha;
// Back colour: what EraseRect fills with.
extern double gBackColorRed, gBackColorGreen, gBackColorBlue, gBackColorAlpha;
// Fill colour of outlined text.
extern double gTextFillColorRed, gTextFillColorGreen, gTextFillColorBlue, gTextFillColorAlpha;

// Region recording: while on, pen moves and framed rectangles are added to
// gRgnInRecording instead of being drawn. Nothing in the system turns it
// on; whoever does provides the path.
extern bool gRecordingRgn;
extern CGMutablePathRef gRgnInRecording;

void GetPen(Point& pt);
void MoveTo(double h, double v);
// Strokes from the pen to (h, v) and leaves the pen there.
void LineTo(double h, double v);
// Strokes from the pen by (dh, dv) and leaves the pen at the end.
void Line(double dh, double dv);
// The drawing step of LineTo and Line: one segment, a path of its own, with
// the arrowheads that are enabled.
void ArrowTo(double h, double v);
// Sets the context's blend mode from a transfer mode: copy → normal,
// or → multiply, xor → exclusive-or, bic → screen; other modes leave the
// blend mode as it is. The mode lives in the context's graphics state.
void PenMode(std::int16_t mode);
// Sets the context's line width and gPenSize.
void PenSize(double width);
// Strokes the outline of r, centred on its edges (width/2 falls outside).
void FrameRect(const Rect& r);
// Fills r with the back colour; the context's fill colour is kept.
void EraseRect(const Rect& r);
// Later drawing casts a shadow offsetH to the right and offsetV below.
void PintraSetShadow(double offsetH, double offsetV, double blur, double red, double green,
                     double blue, double alpha);

// ---------------------------------------------------------------------------
// Text (draw/text.cpp, draw/font_info.cpp)

// Text style bits of gTextFace.
constexpr std::uint16_t kStyleBold = 1;
constexpr std::uint16_t kStyleItalic = 2;
constexpr std::uint16_t kStyleUnderline = 4;
constexpr std::uint16_t kStyleOutline = 8;
constexpr std::uint16_t kStyleShadow = 16;
constexpr std::uint16_t kStyleCondense = 32;
constexpr std::uint16_t kStyleExtend = 64;
constexpr std::uint16_t kStyleStrikeThrough = 128;
constexpr std::uint16_t kStyleDoubleUnderline = 256;
constexpr std::uint16_t kStyleOverline = 512;

struct FontInfo {
  double ascent;              // above the baseline
  double descent;             // below the baseline, positive
  double widMax;              // not computed: GetFontInfo leaves it alone
  double leading;             // extra space between lines
  double underlinePos;        // below the baseline, positive downward
  double underlineThickness;
};

extern std::string gCurrentFontName;
extern double gCurrentFontSize;
extern std::uint16_t gTextFace;
// Horizontal stretch of extended text; condensed text uses its reciprocal.
extern double gExtendValue;
// Font names indexed by classic font number, 1 to 24; index 0 and the
// numbers without a font hold "".
extern const std::string_view kFontNames[25];

// Draws s at the pen, on the baseline, turned `angle` degrees
// counterclockwise on screen, and moves the pen to the end of the text.
void DrawString(ConstStr255Param s, double angle = 0);
void DrawChar(char c);
// The current font's metrics at the current size; zeros when the font is
// not found. widMax is left as the caller had it.
void GetFontInfo(FontInfo& info);
// Selects the current font, size and bold/italic style into the bound context.
void InternalUpdateFont();

// ---------------------------------------------------------------------------
// Polygons (draw/polygons.cpp)

struct Polygon {
  std::int16_t polySize;           // points in use
  Rect polyBBox;                   // of the points given to CreatePoly
  std::vector<Point> polyPoints;   // allocated length may exceed polySize
};
using PolyPtr = Polygon*;
using PolyHandle = PolyPtr*;

// Polygon recording: while on, MoveTo, LineTo and Line add their points to
// gPolygonInProgress instead of drawing. Nothing in the system turns it on.
extern bool gRecordingPolygon;
extern PolyHandle gPolygonInProgress;

PolyHandle CreatePoly(std::span<const Point> points);
// Appends (h, v) to gPolygonInProgress, growing its array by 16 at a time.
void PolyAddPoint(double h, double v);
void KillPoly(PolyHandle poly);
// The outline as the context's current path (nothing for fewer than 2 points).
void PolyPath(PolyHandle poly);
void PaintPoly(PolyHandle poly);
// A chain of quadratic curves: point 2i+1 the control, 2i+2 the end.
void QuadraticPolyPath(PolyHandle poly);
void PaintQuadraticPoly(PolyHandle poly);

// ---------------------------------------------------------------------------
// Vectors and arrowheads (draw/arrows.cpp)

// Seven proportions in pen widths and a curve flag, in DrawArrow's order.
struct ArrowStyle {
  double arrowLength;       // head length ℓ, in pen widths
  double arrowWidth;        // head width, in pen widths, half on each side
  double arrowBarb;         // barbs reach back behind the base, fraction of ℓ
  double arrowInnerAlong;   // inner side points along the axis, fraction of ℓ
  double arrowInnerAcross;  // inner side points off the axis, fraction of w
  double arrowBaseAlong;    // base side points along the axis, fraction of ℓ
  double arrowBaseAcross;   // base side points off the axis, fraction of w
  bool arrowCurved;         // fill with quadratic curves
};

extern bool gArrowAtStart;
extern bool gArrowAtEnd;
extern ArrowStyle gHead;  // at the end of each line
extern ArrowStyle gNock;  // at its start

void Normalize(Point& p);
Point VectorAdd(Point a, Point b);
Point VectorSub(Point a, Point b);
Point ScalarMult(Point p, double s);
// Fills an arrowhead pointing along `dir` with its point at `tip`, in the
// fore colour, and returns where the line should end.
Point DrawArrow(Point tip, Point dir, double arrowLength, double arrowWidth, double arrowBarb,
                double arrowInnerAlong, double arrowInnerAcross, double arrowBaseAlong,
                double arrowBaseAcross, bool arrowCurved);
