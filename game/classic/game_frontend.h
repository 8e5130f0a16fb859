// The classic build's vocabulary for the game's rules: the one-bit
// QuickDraw layer with its 16-bit Rect, the toolbox utilities, and whole-
// number arithmetic for the zoom.
#pragma once

#include "game/zoom_arithmetic.h"
#include "quickdraw/quickdraw.h"
#include "toolbox/toolbox.h"

using Coord = short;
using ZoomArithmetic = WholeZoom;

// The rules hand rectangles over by reference; QuickDraw takes pointers.
inline void SetRect(Rect& r, short left, short top, short right, short bottom) {
  SetRect(&r, left, top, right, bottom);
}
inline void FrameRect(const Rect& r) { FrameRect(&r); }
inline void EraseRect(const Rect& r) { EraseRect(&r); }

// A random multiple of 16 from 0 to 16 (n - 1), from the toolbox's Random,
// which the program never seeds: every run plays the same games.
short Rand16(short n);
