/// @file
/// A one-bit graphics port over a bitmap, with the classic toolbox's own
/// drawing rules: 1 is black, the pen hangs below and to the right of the
/// point it draws from, and every drawing call combines its pixels with the
/// bitmap through a transfer mode (pattern modes for the pen, source modes for
/// text and CopyBits).
///
/// Coordinates are a port's local ones: 16-bit integers, h growing to the
/// right and v downward. Local point (h, v) is the pixel in column
/// h - portBits.bounds.left and row v - portBits.bounds.top of the port's
/// bitmap. A point names the corner above and to the left of a pixel, so the
/// rectangle left 0, top 0, right 2, bottom 2 holds four pixels.
///
/// All routines live in the global namespace under the toolbox's own names,
/// so that a program written for the toolbox reads the same here.
#pragma once

#include "api/api.h"
#include "toolbox/str255.h"

#include <cstdint>

/// The toolbox's untyped memory pointer, as bitmaps hold it.
using Ptr = char*;

/// A point in 16-bit coordinates: vertical first, as the toolbox lays it out.
struct Point {
  short v = 0;  ///< Vertical coordinate, growing downward.
  short h = 0;  ///< Horizontal coordinate, growing to the right.
};

/// A rectangle by its edges; it holds the pixels from (left, top) up to but
/// not including (right, bottom), and is empty when right <= left or
/// bottom <= top.
struct Rect {
  short top = 0;     ///< The top edge.
  short left = 0;    ///< The left edge.
  short bottom = 0;  ///< The bottom edge, below the last row.
  short right = 0;   ///< The right edge, right of the last column.
};

/// One bit per pixel, rows of `rowBytes` bytes (an even count), the leftmost
/// pixel of a row in the high bit of its first byte. `bounds` gives the local
/// coordinates of the bitmap's edges.
struct BitMap {
  Ptr baseAddr = nullptr;  ///< The first byte of the top row; null for no pixels.
  short rowBytes = 0;      ///< Bytes from one row to the next.
  Rect bounds;             ///< The local coordinates of the bitmap's edges.
};

/// An 8 × 8 pixel pattern, one byte per row, the leftmost pixel in the high
/// bit. Patterns are aligned to the port's local coordinates.
struct Pattern {
  std::uint8_t pat[8] = {0, 0, 0, 0, 0, 0, 0, 0};  ///< The rows, top first; 1 is black.
};

/// The measures of the current port's face, in pixels (GetFontInfo).
struct FontInfo {
  short ascent = 0;   ///< Rows above the baseline.
  short descent = 0;  ///< Rows below the baseline.
  short widMax = 0;   ///< The widest character's advance.
  short leading = 0;  ///< Rows between one line's descent and the next one's ascent.
};

/// Regions are not modelled; the type exists so that CopyBits keeps its
/// mask parameter. Nothing hands one out, so a mask is always empty (none).
struct OpaqueRgnHandle;
/// A region, always empty (see OpaqueRgnHandle).
using RgnHandle = OpaqueRgnHandle*;

struct WindowRecord;

/// A drawing environment: the bitmap it draws into, its rectangle, the pen
/// and the text settings. The clip region of the toolbox is a rectangle here
/// (`clipRect`), and so is the visible region (`visRect`).
struct GrafPort {
  BitMap portBits;    ///< The bitmap drawing goes into.
  Rect portRect;      ///< The port's rectangle, in local coordinates.
  Rect visRect;       ///< The visible part, in local coordinates.
  Rect clipRect;      ///< The clipping rectangle, in local coordinates.
  Pattern bkPat;      ///< The background pattern (EraseRect).
  Pattern pnPat;      ///< The pen's pattern.
  Point pnLoc;        ///< The pen's location.
  Point pnSize;       ///< The pen's width (h) and height (v).
  short pnMode = 0;   ///< The pen's pattern transfer mode.
  short txFont = 0;   ///< The font number of text.
  short txMode = 0;   ///< The source transfer mode of text.
  short txSize = 0;   ///< The text size in pixels per em; 0 means 12.
  /// The window this port belongs to; empty for a port made by OpenPort.
  WindowRecord* window = nullptr;
};

/// A pointer to a port.
using GrafPtr = GrafPort*;
/// A pointer to a port, as the routines that take a colour port spell it.
using CGrafPtr = GrafPort*;

/// Source transfer modes (CopyBits, text): how a source pixel combines with
/// the destination.
enum : short {
  srcCopy = 0,     ///< The source replaces the destination.
  srcOr = 1,       ///< Black source pixels turn the destination black.
  srcXor = 2,      ///< Black source pixels invert the destination.
  srcBic = 3,      ///< Black source pixels turn the destination white.
  notSrcCopy = 4,  ///< The inverted source replaces the destination.
  notSrcOr = 5,    ///< White source pixels turn the destination black.
  notSrcXor = 6,   ///< White source pixels invert the destination.
  notSrcBic = 7,   ///< White source pixels turn the destination white.
};

/// Pattern transfer modes (the pen and the rectangle calls): how a pattern
/// pixel combines with the destination.
enum : short {
  patCopy = 8,      ///< The pattern replaces the destination.
  patOr = 9,        ///< Black pattern pixels turn the destination black.
  patXor = 10,      ///< Black pattern pixels invert the destination.
  patBic = 11,      ///< Black pattern pixels turn the destination white.
  notPatCopy = 12,  ///< The inverted pattern replaces the destination.
  notPatOr = 13,    ///< White pattern pixels turn the destination black.
  notPatXor = 14,   ///< White pattern pixels invert the destination.
  notPatBic = 15,   ///< White pattern pixels turn the destination white.
};

// ---- The current port -----------------------------------------------------

/// Makes `port` a fresh port drawing into the screen bitmap (which has no
/// pixels here; give it a bitmap with SetPortBits) and makes it current.
CAROMBLE_API void OpenPort(GrafPtr port);
/// Resets every field of `port` as OpenPort does, without making it current.
CAROMBLE_API void InitPort(GrafPtr port);
/// Forgets `port`; it must not be current afterwards.
CAROMBLE_API void ClosePort(GrafPtr port);
/// Makes `port` the current port, the one every drawing call draws into.
CAROMBLE_API void SetPort(GrafPtr port);
/// Stores the current port (null when none is set) in `*port`.
CAROMBLE_API void GetPort(GrafPtr* port);
/// The current port; null when none is set.
CAROMBLE_API CGrafPtr GetQDGlobalsThePort();
/// Makes `bm` the current port's bitmap (copied by value). The port's
/// rectangle is left as it is, as the toolbox does.
CAROMBLE_API void SetPortBits(const BitMap* bm);
/// Sets the current port's rectangle to `width` × `height` from its top-left.
CAROMBLE_API void PortSize(short width, short height);
/// Restricts drawing in the current port to `r` (local coordinates).
CAROMBLE_API void ClipRect(const Rect* r);
/// Stores the port's rectangle in `*rect` (an empty one for a null port) and
/// returns `rect`.
CAROMBLE_API Rect* GetPortBounds(CGrafPtr port, Rect* rect);
/// The port's bitmap, to hand to CopyBits; null for a null port.
CAROMBLE_API const BitMap* GetPortBitMapForCopyBits(CGrafPtr port);
/// The screen: `bounds` is the main screen's rectangle in global
/// coordinates. The screen has no pixels of its own (baseAddr is empty):
/// every window draws into its own bitmap, which the host presents.
CAROMBLE_API BitMap* GetQDGlobalsScreenBits(BitMap* screenBits);
/// Converts a point from global (screen) coordinates to the current port's
/// local ones.
CAROMBLE_API void GlobalToLocal(Point* pt);
/// Converts a point from the current port's local coordinates to global ones.
CAROMBLE_API void LocalToGlobal(Point* pt);

// ---- Rectangles and points ------------------------------------------------

/// Sets the four edges of `r`.
CAROMBLE_API void SetRect(Rect* r, short left, short top, short right, short bottom);
/// Moves `r` by `dh` to the right and `dv` down.
CAROMBLE_API void OffsetRect(Rect* r, short dh, short dv);
/// Moves the left and right edges of `r` in by `dh` and the top and bottom
/// by `dv` (out, for negative values). A rectangle inset past its own size
/// becomes the empty one, all zero.
CAROMBLE_API void InsetRect(Rect* r, short dh, short dv);
/// The intersection of `a` and `b` into `dst`; false (and an empty `dst`,
/// all zero) when they do not overlap.
CAROMBLE_API bool SectRect(const Rect* a, const Rect* b, Rect* dst);
/// True when `r` holds no pixel (or is null).
CAROMBLE_API bool EmptyRect(const Rect* r);
/// True when both rectangles have the same four edges.
CAROMBLE_API bool EqualRect(const Rect* a, const Rect* b);
/// True when the pixel below and to the right of `pt` lies in `r`.
CAROMBLE_API bool PtInRect(Point pt, const Rect* r);
/// Sets both coordinates of `pt`.
CAROMBLE_API void SetPt(Point* pt, short h, short v);

// ---- The pen --------------------------------------------------------------

/// Sets the current port's pen to `width` × `height` pixels.
CAROMBLE_API void PenSize(short width, short height);
/// Sets the current port's pen mode, a pattern transfer mode (patCopy...).
CAROMBLE_API void PenMode(short mode);
/// Sets the current port's pen pattern (copied).
CAROMBLE_API void PenPat(const Pattern* pat);
/// A 1 × 1 pen in pattern copy with the black pattern; the location stays.
CAROMBLE_API void PenNormal();
/// Stores the pen location of the current port in `*pt`.
CAROMBLE_API void GetPen(Point* pt);
/// Moves the pen to (h, v) without drawing.
CAROMBLE_API void MoveTo(short h, short v);
/// Moves the pen by (dh, dv) without drawing.
CAROMBLE_API void Move(short dh, short dv);
/// Drags the pen's rectangle from the pen location to (h, v) and leaves the
/// pen there. Each pixel the pen covers is combined once, so a line drawn
/// twice in pattern XOR leaves the bitmap as it was.
CAROMBLE_API void LineTo(short h, short v);
/// LineTo the point (dh, dv) away from the pen.
CAROMBLE_API void Line(short dh, short dv);

// ---- Filling rectangles ---------------------------------------------------

/// The outline just inside `r`, pen width wide and pen height high, in the
/// pen's pattern and mode.
CAROMBLE_API void FrameRect(const Rect* r);
/// Fills `r` with the pen's pattern in the pen's mode.
CAROMBLE_API void PaintRect(const Rect* r);
/// Fills `r` with the background pattern in pattern copy, whatever the pen
/// mode.
CAROMBLE_API void EraseRect(const Rect* r);
/// Inverts every pixel of `r`.
CAROMBLE_API void InvertRect(const Rect* r);
/// Fills `r` with `pat` in pattern copy, whatever the pen mode.
CAROMBLE_API void FillRect(const Rect* r, const Pattern* pat);
/// Sets the current port's background pattern (copied).
CAROMBLE_API void BackPat(const Pattern* pat);

// ---- Text -----------------------------------------------------------------

/// Sets the current port's font number. Font numbers and sizes select
/// one-bit faces of the installed fonts: 0 is DejaVu Sans Bold, 2 and 20
/// DejaVu Serif, 4 and 22 DejaVu Sans Mono, any other number DejaVu Sans.
CAROMBLE_API void TextFont(short font);
/// Sets the current port's text size in pixels per em; 0 means 12.
CAROMBLE_API void TextSize(short size);
/// A source mode for text; srcOr by default.
CAROMBLE_API void TextMode(short mode);
/// Draws a character's glyph with its baseline's left end at the pen and
/// moves the pen right by the character's width. Characters are bytes,
/// read as Latin-1. When no installed face matches the font, standard error
/// gets one line for that face, `caromble: no installed face for "FACE"; its
/// text draws nothing`, and the characters draw nothing.
CAROMBLE_API void DrawChar(short ch);
/// Draws the characters of `s` one after the other, as DrawChar.
CAROMBLE_API void DrawString(ConstStr255Param s);
/// Draws `byteCount` characters of `textBuf` from byte `firstByte` on, as
/// DrawChar; nothing for a null buffer, a negative first byte or no bytes.
CAROMBLE_API void DrawText(const void* textBuf, short firstByte, short byteCount);
/// The advance of character `ch` in the current port's font and size.
CAROMBLE_API short CharWidth(short ch);
/// The sum of the advances of the characters of `s`.
CAROMBLE_API short StringWidth(ConstStr255Param s);
/// Stores the measures of the current port's font and size in `*info`.
CAROMBLE_API void GetFontInfo(FontInfo* info);

// ---- Bit images -----------------------------------------------------------

/// Copies `srcRect` of `srcBits` onto `dstRect` of `dstBits`, scaled to fit,
/// combining each pixel by the source mode `mode`. When `dstBits` is the
/// current port's bitmap, the copy is clipped to that port.
CAROMBLE_API void CopyBits(const BitMap* srcBits, const BitMap* dstBits, const Rect* srcRect,
                           const Rect* dstRect, short mode, RgnHandle maskRgn);
/// Stores the hexadecimal digits of `s` into memory from `thingPtr` on, two
/// digits per byte, the first digit in the high half. Reading stops at the
/// first character that is not a hexadecimal digit; an odd last digit sets
/// only the high half of its byte.
CAROMBLE_API void StuffHex(void* thingPtr, ConstStr255Param s);
/// True when the pixel below and to the right of local (h, v) in the current
/// port is black.
CAROMBLE_API bool GetPixel(short h, short v);

// ---- Random numbers -------------------------------------------------------

/// The toolbox's generator: randSeed := randSeed × 16807 mod (2^31 − 1); the
/// result is the low 16 bits of the new seed as a signed number, except that
/// −32768 gives 0, so it lies from −32767 to 32767. randSeed starts at 1.
CAROMBLE_API short Random();
/// The seed of Random; 1 at start.
extern CAROMBLE_API std::int32_t randSeed;
/// The value of randSeed.
CAROMBLE_API std::int32_t GetQDGlobalsRandomSeed();
/// Sets randSeed to `seed`.
CAROMBLE_API void SetQDGlobalsRandomSeed(std::int32_t seed);
