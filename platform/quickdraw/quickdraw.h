// A one-bit graphics port over a bitmap, with the classic toolbox's own
// drawing rules: 1 is black, the pen hangs below and to the right of the
// point it draws from, and every drawing call combines its pixels with the
// bitmap through a transfer mode (pattern modes for the pen, source modes for
// text and CopyBits).
//
// Coordinates are a port's local ones: 16-bit integers, h growing to the
// right and v downward. Local point (h, v) is the pixel in column
// h - portBits.bounds.left and row v - portBits.bounds.top of the port's
// bitmap. A point names the corner above and to the left of a pixel, so the
// rectangle left 0, top 0, right 2, bottom 2 holds four pixels.
//
// All routines live in the global namespace under the toolbox's own names,
// so that a program written for the toolbox reads the same here.
#pragma once

#include "toolbox/str255.h"

#include <cstdint>

// The toolbox's untyped memory pointer, as bitmaps hold it.
using Ptr = char*;

struct Point {
  short v = 0;
  short h = 0;
};

struct Rect {
  short top = 0;
  short left = 0;
  short bottom = 0;
  short right = 0;
};

// One bit per pixel, rows of `rowBytes` bytes (an even count), the leftmost
// pixel of a row in the high bit of its first byte. `bounds` gives the local
// coordinates of the bitmap's edges.
struct BitMap {
  Ptr baseAddr = nullptr;
  short rowBytes = 0;
  Rect bounds;
};

// An 8 × 8 pixel pattern, one byte per row, the leftmost pixel in the high
// bit. Patterns are aligned to the port's local coordinates.
struct Pattern {
  std::uint8_t pat[8] = {0, 0, 0, 0, 0, 0, 0, 0};
};

struct FontInfo {
  short ascent = 0;
  short descent = 0;
  short widMax = 0;
  short leading = 0;
};

// Regions are not modelled; the type exists so that CopyBits keeps its
// mask parameter. Nothing hands one out, so a mask is always empty (none).
struct OpaqueRgnHandle;
using RgnHandle = OpaqueRgnHandle*;

struct WindowRecord;

// A drawing environment: the bitmap it draws into, its rectangle, the pen
// and the text settings. The clip region of the toolbox is a rectangle here
// (`clipRect`), and so is the visible region (`visRect`).
struct GrafPort {
  BitMap portBits;
  Rect portRect;
  Rect visRect;
  Rect clipRect;
  Pattern bkPat;
  Pattern pnPat;
  Point pnLoc;
  Point pnSize;
  short pnMode = 0;
  short txFont = 0;
  short txMode = 0;
  short txSize = 0;
  // The window this port belongs to; empty for a port made by OpenPort.
  WindowRecord* window = nullptr;
};

using GrafPtr = GrafPort*;
using CGrafPtr = GrafPort*;

// Source transfer modes (CopyBits, text).
enum : short {
  srcCopy = 0,
  srcOr = 1,
  srcXor = 2,
  srcBic = 3,
  notSrcCopy = 4,
  notSrcOr = 5,
  notSrcXor = 6,
  notSrcBic = 7,
};

// Pattern transfer modes (the pen and the rectangle calls).
enum : short {
  patCopy = 8,
  patOr = 9,
  patXor = 10,
  patBic = 11,
  notPatCopy = 12,
  notPatOr = 13,
  notPatXor = 14,
  notPatBic = 15,
};

// ---- The current port -----------------------------------------------------

// Makes `port` a fresh port drawing into the screen bitmap (which has no
// pixels here; give it a bitmap with SetPortBits) and makes it current.
void OpenPort(GrafPtr port);
// Resets every field of `port` as OpenPort does, without making it current.
void InitPort(GrafPtr port);
// Forgets `port`; it must not be current afterwards.
void ClosePort(GrafPtr port);
void SetPort(GrafPtr port);
void GetPort(GrafPtr* port);
CGrafPtr GetQDGlobalsThePort();
// Makes `bm` the current port's bitmap (copied by value). The port's
// rectangle is left as it is, as the toolbox does.
void SetPortBits(const BitMap* bm);
// Sets the current port's rectangle to `width` × `height` from its top-left.
void PortSize(short width, short height);
// Restricts drawing in the current port to `r` (local coordinates).
void ClipRect(const Rect* r);
Rect* GetPortBounds(CGrafPtr port, Rect* rect);
const BitMap* GetPortBitMapForCopyBits(CGrafPtr port);
// The screen: `bounds` is the main screen's rectangle in global
// coordinates. The screen has no pixels of its own (baseAddr is empty):
// every window draws into its own bitmap, which the host presents.
BitMap* GetQDGlobalsScreenBits(BitMap* screenBits);
// Converts a point between global (screen) coordinates and the current
// port's local ones.
void GlobalToLocal(Point* pt);
void LocalToGlobal(Point* pt);

// ---- Rectangles and points ------------------------------------------------

void SetRect(Rect* r, short left, short top, short right, short bottom);
void OffsetRect(Rect* r, short dh, short dv);
void InsetRect(Rect* r, short dh, short dv);
// The intersection of `a` and `b` into `dst`; false (and an empty `dst`,
// all zero) when they do not overlap.
bool SectRect(const Rect* a, const Rect* b, Rect* dst);
bool EmptyRect(const Rect* r);
bool EqualRect(const Rect* a, const Rect* b);
bool PtInRect(Point pt, const Rect* r);
void SetPt(Point* pt, short h, short v);

// ---- The pen --------------------------------------------------------------

void PenSize(short width, short height);
void PenMode(short mode);
void PenPat(const Pattern* pat);
// A 1 × 1 pen in pattern copy with the black pattern; the location stays.
void PenNormal();
void GetPen(Point* pt);
void MoveTo(short h, short v);
void Move(short dh, short dv);
// Drags the pen's rectangle from the pen location to (h, v) and leaves the
// pen there. Each pixel the pen covers is combined once, so a line drawn
// twice in pattern XOR leaves the bitmap as it was.
void LineTo(short h, short v);
void Line(short dh, short dv);

// ---- Filling rectangles ---------------------------------------------------

// The outline just inside `r`, pen width wide and pen height high, in the
// pen's pattern and mode.
void FrameRect(const Rect* r);
void PaintRect(const Rect* r);
// Fills `r` with the background pattern in pattern copy, whatever the pen
// mode.
void EraseRect(const Rect* r);
void InvertRect(const Rect* r);
void FillRect(const Rect* r, const Pattern* pat);
void BackPat(const Pattern* pat);

// ---- Text -----------------------------------------------------------------

// Font numbers and sizes select one-bit faces (see README.md for the faces).
void TextFont(short font);
void TextSize(short size);
// A source mode for text; srcOr by default.
void TextMode(short mode);
// Draws a character's glyph with its baseline's left end at the pen and
// moves the pen right by the character's width. Characters are bytes,
// read as Latin-1.
void DrawChar(short ch);
void DrawString(ConstStr255Param s);
void DrawText(const void* textBuf, short firstByte, short byteCount);
short CharWidth(short ch);
short StringWidth(ConstStr255Param s);
void GetFontInfo(FontInfo* info);

// ---- Bit images -----------------------------------------------------------

// Copies `srcRect` of `srcBits` onto `dstRect` of `dstBits`, scaled to fit,
// combining each pixel by the source mode `mode`. When `dstBits` is the
// current port's bitmap, the copy is clipped to that port.
void CopyBits(const BitMap* srcBits, const BitMap* dstBits, const Rect* srcRect,
              const Rect* dstRect, short mode, RgnHandle maskRgn);
// Stores the hexadecimal digits of `s` into memory from `thingPtr` on, two
// digits per byte, the first digit in the high half. Reading stops at the
// first character that is not a hexadecimal digit; an odd last digit sets
// only the high half of its byte.
void StuffHex(void* thingPtr, ConstStr255Param s);
// True when the pixel below and to the right of local (h, v) in the current
// port is black.
bool GetPixel(short h, short v);

// ---- Random numbers -------------------------------------------------------

// The toolbox's generator: randSeed := randSeed × 16807 mod (2^31 − 1); the
// result is the low 16 bits of the new seed as a signed number, except that
// −32768 gives 0, so it lies from −32767 to 32767. randSeed starts at 1.
short Random();
extern std::int32_t randSeed;
std::int32_t GetQDGlobalsRandomSeed();
void SetQDGlobalsRandomSeed(std::int32_t seed);
