/// @file
/// Pintra: a drawing vocabulary of ports, pens, rectangles and strings with
/// real-valued coordinates, drawn through the 2D context of the view that is
/// bound as the current port.
///
/// Coordinates are the bound view's points: origin at its top-left corner,
/// h growing to the right and v growing downward. Pintra passes every
/// coordinate to the context unchanged; the downward v comes from the view,
/// which reports itself flipped. All state is module state, main thread only.
/// Without a bound context (before the first binding, or a binding made
/// outside a redraw) nothing is drawn, while the pen and gPenSize still
/// move. Nothing here prints, except underlined text (see DrawString).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "api/api.h"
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

/// A rectangle. Fields in this order; nothing normalises a rectangle, so
/// right < left keeps its values.
struct Rect {
  double top,  ///< The top edge's v.
      left,    ///< The left edge's h.
      bottom,  ///< The bottom edge's v.
      right;   ///< The right edge's h.
};

/// A point. The vertical coordinate comes first.
struct Point {
  double v,  ///< Vertical coordinate, growing downward.
      h;     ///< Horizontal coordinate, growing to the right.
};

/// Sets `r`'s edges; the arguments come in the order left, top, right,
/// bottom, unlike the fields.
CAROMBLE_API void SetRect(Rect& r, double left, double top, double right, double bottom);
/// The point (h, v): horizontal first, the reverse of the field order.
CAROMBLE_API Point MakePt(double h, double v);
/// x = left, y = top, width = right − left, height = bottom − top: the
/// differences are taken in full precision, then narrowed; signs are kept.
CAROMBLE_API CGRect RectToCGRect(const Rect& r);
/// left = x, top = y, right = x + width, bottom = y + height, widened first.
CAROMBLE_API Rect CGRectToRect(CGRect c);
/// The same as CGRectToRect, for the window system's rectangles.
CAROMBLE_API Rect NSRectToRect(NSRect n);

// ---------------------------------------------------------------------------
// The current port (draw/port.cpp)

/// The port record: the context that drawing goes to (may be absent) and the
/// frame of the bound view.
struct GWorld {
  CGContextRef context;  ///< Where drawing goes; null for nowhere.
  Rect portRect;         ///< The bound view's frame, in its superview's coordinates.
};
/// A port.
using GWorldPtr = GWorld*;

/// The drawing layer's globals.
struct QDGlobals {
  Rect screenBounds;  ///< The main screen's frame, in points, recorded once by InitGraf.
};

/// The current port. Empty until the first binding; afterwards always the
/// same record, which every later binding overwrites and which lives until
/// the program ends.
extern CAROMBLE_API GWorldPtr thePort;
/// The globals, filled in by InitGraf.
extern CAROMBLE_API QDGlobals qd;
/// InitGraf has run.
extern CAROMBLE_API bool gQDInitialized;
/// Set to 1 by every binding.
extern CAROMBLE_API int gFlipMode;
/// The current font has been selected into the bound context. Every binding
/// clears it; the next text drawing selects the font again.
extern CAROMBLE_API bool gFontExists;

/// Runs once: records the main screen's frame in qd. The first binding calls it.
CAROMBLE_API void InitGraf();
/// Binds `view` together with the graphics context that is current at the
/// moment of the call (none when no drawing is in progress). Drawing goes to
/// that context until the next binding; the port holds a reference to it.
/// In a flipped context the text matrix is set to mirror y, so glyphs come
/// out upright. A nil view leaves the port as it was.
CAROMBLE_API void UseNSViewContext(NSView* view);
/// The same as UseNSViewContext.
CAROMBLE_API void SetPort(NSView* view);
/// Binds the window's content view, as UseNSViewContext does.
CAROMBLE_API void SetPortWindowPort(NSWindow* window);
/// r := the port's portRect.
CAROMBLE_API void GetPortBounds(GWorldPtr port, Rect& r);
/// The bound port's context; none before the first binding or when the
/// binding found no current context. Every drawing operation goes here.
CAROMBLE_API CGContextRef PortContext();

// ---------------------------------------------------------------------------
// Pen, lines, rectangles and colours (draw/pen.cpp, draw/rects.cpp,
// draw/colors.cpp)

/// The pen's position.
extern CAROMBLE_API Point gCurrentPoint;
/// The last width given to PenSize; also the unit of arrow geometry.
extern CAROMBLE_API double gPenSize;

/// Fore colour: fills arrowheads and strokes outlined text; opaque black at
/// first.
extern CAROMBLE_API double gForeColorRed,  ///< Red of the fore colour, 0 to 1.
    gForeColorGreen,                       ///< Green of the fore colour.
    gForeColorBlue,                        ///< Blue of the fore colour.
    gForeColorAlpha;                       ///< Alpha of the fore colour.
/// Back colour: what EraseRect fills with; opaque white at first.
extern CAROMBLE_API double gBackColorRed,  ///< Red of the back colour, 0 to 1.
    gBackColorGreen,                       ///< Green of the back colour.
    gBackColorBlue,                        ///< Blue of the back colour.
    gBackColorAlpha;                       ///< Alpha of the back colour.
/// Fill colour of outlined text; transparent at first, so outlined glyphs
/// are hollow.
extern CAROMBLE_API double gTextFillColorRed,  ///< Red of the text fill colour, 0 to 1.
    gTextFillColorGreen,                       ///< Green of the text fill colour.
    gTextFillColorBlue,                        ///< Blue of the text fill colour.
    gTextFillColorAlpha;                       ///< Alpha of the text fill colour.

/// Region recording: while on, pen moves and framed rectangles are added to
/// gRgnInRecording instead of being drawn. Nothing in the system turns it
/// on; whoever does provides the path.
extern CAROMBLE_API bool gRecordingRgn;
/// The path that region recording adds to.
extern CAROMBLE_API CGMutablePathRef gRgnInRecording;

/// pt := the pen's position.
CAROMBLE_API void GetPen(Point& pt);
/// Moves the pen to (h, v) without drawing (recording the point while a
/// polygon or region is being recorded).
CAROMBLE_API void MoveTo(double h, double v);
/// Strokes from the pen to (h, v) and leaves the pen there.
CAROMBLE_API void LineTo(double h, double v);
/// Strokes from the pen by (dh, dv) and leaves the pen at the end.
CAROMBLE_API void Line(double dh, double dv);
/// The drawing step of LineTo and Line: one segment, a path of its own, with
/// the arrowheads that are enabled (none on a line of no length).
CAROMBLE_API void ArrowTo(double h, double v);
/// Sets the context's blend mode from a transfer mode: copy → normal,
/// or → multiply, xor → exclusive-or, bic → screen; other modes leave the
/// blend mode as it is. The mode lives in the context's graphics state.
CAROMBLE_API void PenMode(std::int16_t mode);
/// Sets the context's line width and gPenSize.
CAROMBLE_API void PenSize(double width);
/// Strokes the outline of r, centred on its edges (width/2 falls outside).
CAROMBLE_API void FrameRect(const Rect& r);
/// Fills r with the back colour; the context's fill colour is kept.
CAROMBLE_API void EraseRect(const Rect& r);
/// Later drawing casts a shadow offsetH to the right and offsetV below,
/// softened by `blur`, in the colour red, green, blue, alpha (0 to 1).
CAROMBLE_API void PintraSetShadow(double offsetH, double offsetV, double blur, double red,
                                  double green, double blue, double alpha);

// ---------------------------------------------------------------------------
// Text (draw/text.cpp, draw/font_info.cpp)

// Text style bits of gTextFace.

/// Bold: the font's bold face.
constexpr std::uint16_t kStyleBold = 1;
/// Italic: the font's italic face.
constexpr std::uint16_t kStyleItalic = 2;
/// Underline: a line below the baseline, and three lines on standard output.
constexpr std::uint16_t kStyleUnderline = 4;
/// Outline: glyphs stroked in the fore colour and filled in the text fill colour.
constexpr std::uint16_t kStyleOutline = 8;
/// Shadow: a black shadow an eighth of the font size to the right and below.
constexpr std::uint16_t kStyleShadow = 16;
/// Condense: glyphs narrowed by 1/gExtendValue; wins over extend.
constexpr std::uint16_t kStyleCondense = 32;
/// Extend: glyphs widened by gExtendValue.
constexpr std::uint16_t kStyleExtend = 64;
/// Strike-through: a line a third of the ascent above the baseline.
constexpr std::uint16_t kStyleStrikeThrough = 128;
/// Double underline: two lines below the baseline.
constexpr std::uint16_t kStyleDoubleUnderline = 256;
/// Overline: a line at the ascent above the baseline.
constexpr std::uint16_t kStyleOverline = 512;

/// Metrics of the current font at the current size.
struct FontInfo {
  double ascent;              ///< Above the baseline.
  double descent;             ///< Below the baseline, positive.
  double widMax;              ///< Not computed: GetFontInfo leaves it alone.
  double leading;             ///< Extra space between lines.
  double underlinePos;        ///< Below the baseline, positive downward.
  double underlineThickness;  ///< Thickness of the underline.
};

/// The current font's family name; "Geneva" at first.
extern CAROMBLE_API std::string gCurrentFontName;
/// The current font size; 12 at first.
extern CAROMBLE_API double gCurrentFontSize;
/// The current style: a sum of the kStyle bits; 0 (plain) at first.
extern CAROMBLE_API std::uint16_t gTextFace;
/// Horizontal stretch of extended text; condensed text uses its reciprocal.
extern CAROMBLE_API double gExtendValue;
/// Font names indexed by classic font number, 1 to 24; index 0 and the
/// numbers without a font hold "".
extern CAROMBLE_API const std::string_view kFontNames[25];

/// Draws s at the pen, on the baseline, turned `angle` degrees
/// counterclockwise on screen, in the current font, size and style, and
/// moves the pen to the end of the text (without a context the pen stays).
/// With the underline style three lines go to standard output first:
/// "underlinepos = " followed by the underline position, then
/// "underlineoffset.h = " and "underlineoffset.v = " followed by the
/// underline's horizontal and vertical offset from the baseline, d·sin θ and
/// d·cos θ (d the underline position plus half its thickness, θ the angle);
/// each value in scientific notation with 16 decimals, a leading blank or
/// minus sign and a four-digit exponent (" 2.5000000000000000E+0000").
CAROMBLE_API void DrawString(ConstStr255Param s, double angle = 0);
/// Draws the one character `c` as DrawString does, unturned.
CAROMBLE_API void DrawChar(char c);
/// The current font's metrics at the current size; zeros when the font is
/// not found. widMax is left as the caller had it.
CAROMBLE_API void GetFontInfo(FontInfo& info);
/// Selects the current font, size and bold/italic style into the bound context.
CAROMBLE_API void InternalUpdateFont();

// ---------------------------------------------------------------------------
// Polygons (draw/polygons.cpp)

/// A polygon: a growable list of points.
struct Polygon {
  std::int16_t polySize;           ///< Points in use, at most 32767.
  Rect polyBBox;                   ///< Bounds of the points given to CreatePoly.
  std::vector<Point> polyPoints;   ///< Allocated length may exceed polySize.
};
/// A polygon.
using PolyPtr = Polygon*;
/// A polygon, as CreatePoly returns it and the other routines take it.
using PolyHandle = PolyPtr*;

/// Polygon recording: while on, MoveTo, LineTo and Line add their points to
/// gPolygonInProgress instead of drawing. Nothing in the system turns it on.
extern CAROMBLE_API bool gRecordingPolygon;
/// The polygon that recording adds to; with none, nothing is added.
extern CAROMBLE_API PolyHandle gPolygonInProgress;

/// A new polygon of `points` (the first 32767) with their bounds; the
/// caller frees it with KillPoly.
CAROMBLE_API PolyHandle CreatePoly(std::span<const Point> points);
/// Appends (h, v) to gPolygonInProgress, growing its array by 16 at a time.
/// Nothing happens without a polygon in progress or at 32767 points.
CAROMBLE_API void PolyAddPoint(double h, double v);
/// Frees a polygon made by CreatePoly; null is ignored.
CAROMBLE_API void KillPoly(PolyHandle poly);
/// The outline as the context's current path (nothing for fewer than 2 points).
CAROMBLE_API void PolyPath(PolyHandle poly);
/// Fills the outline, closed, with the context's fill colour.
CAROMBLE_API void PaintPoly(PolyHandle poly);
/// A chain of quadratic curves as the context's current path: point 0 the
/// start, point 2i+1 the control, 2i+2 the end (an even count leaves the
/// last point out).
CAROMBLE_API void QuadraticPolyPath(PolyHandle poly);
/// Fills the chain of quadratic curves with the context's fill colour.
CAROMBLE_API void PaintQuadraticPoly(PolyHandle poly);

// ---------------------------------------------------------------------------
// Vectors and arrowheads (draw/arrows.cpp)

/// Seven proportions in pen widths and a curve flag, in DrawArrow's order.
struct ArrowStyle {
  double arrowLength;       ///< Head length ℓ, in pen widths.
  double arrowWidth;        ///< Head width, in pen widths, half on each side.
  double arrowBarb;         ///< Barbs reach back behind the base, fraction of ℓ.
  double arrowInnerAlong;   ///< Inner side points along the axis, fraction of ℓ.
  double arrowInnerAcross;  ///< Inner side points off the axis, fraction of w.
  double arrowBaseAlong;    ///< Base side points along the axis, fraction of ℓ.
  double arrowBaseAcross;   ///< Base side points off the axis, fraction of w.
  bool arrowCurved;         ///< Fill with quadratic curves.
};

/// Lines get an arrowhead (gNock) at their start.
extern CAROMBLE_API bool gArrowAtStart;
/// Lines get an arrowhead (gHead) at their end.
extern CAROMBLE_API bool gArrowAtEnd;
extern CAROMBLE_API ArrowStyle gHead;  ///< The arrowhead at the end of each line.
extern CAROMBLE_API ArrowStyle gNock;  ///< The arrowhead at its start.

/// Scales `p` to length 1 (a zero vector has no direction and gives NaNs).
CAROMBLE_API void Normalize(Point& p);
/// a + b.
CAROMBLE_API Point VectorAdd(Point a, Point b);
/// a − b.
CAROMBLE_API Point VectorSub(Point a, Point b);
/// p scaled by s.
CAROMBLE_API Point ScalarMult(Point p, double s);
/// Fills an arrowhead pointing along `dir` with its point at `tip`, in the
/// fore colour (left as the context's fill colour), and returns where the
/// line should end.
CAROMBLE_API Point DrawArrow(Point tip, Point dir, double arrowLength, double arrowWidth,
                             double arrowBarb, double arrowInnerAlong, double arrowInnerAcross,
                             double arrowBaseAlong, double arrowBaseAcross, bool arrowCurved);
