// The drawing and toolbox vocabulary of the recording front end, in terms
// of the Coord and Rect of the header that includes this one. Every call is
// written to a log (recording.h) instead of being drawn.
#pragma once

#include <cstdint>

#include "toolbox/str255.h"

void SetRect(Rect& r, Coord left, Coord top, Coord right, Coord bottom);
void MoveTo(Coord h, Coord v);
void LineTo(Coord h, Coord v);
void Line(Coord dh, Coord dv);
void FrameRect(const Rect& r);
void EraseRect(const Rect& r);
void PenMode(short mode);
void DrawChar(char c);
void DrawString(ConstStr255Param s);
std::uint32_t TickCount();
void SysBeep(short duration);
void NumToString(std::int32_t n, Str255& s);
std::int32_t Rand16(std::int32_t n);
