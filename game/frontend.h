// The seam between the game's rules and the program they are built into.
//
// The rules (every .cpp file directly in game/) are written once and
// compiled once per front end. Each front end puts its own game_frontend.h on
// the include path of the target that compiles the rules; that header brings
// in the drawing vocabulary of its program:
//
//   Coord, Rect        the coordinate type and the rectangle (fields top,
//                      left, bottom, right); reals for the windowed game,
//                      16-bit integers for the one-bit build
//   Str255             the toolbox's length-prefixed string (toolbox/str255.h)
//   SetRect(r, left, top, right, bottom), MoveTo, LineTo, Line, FrameRect,
//   EraseRect, PenMode, DrawChar, DrawString, TickCount, SysBeep,
//   NumToString        with the meanings the drawing layer and the toolbox
//                      give them, callable as the rules write them
//   Rand16(n)          a random multiple of 16 from 0 to 16 (n - 1)
//   ZoomArithmetic     RealZoom or WholeZoom (zoom_arithmetic.h)
//
// and the front end's sources define the routines declared below, the few
// things the two programs do differently. Nothing in the rules tests which
// front end it is built for.
#pragma once

#include "game_frontend.h"

// Draws the ball at (hpos, vpos): a picture scaled into its square, or a
// one-bit image inverted onto it.
void DrawBall();

// The pen back to its normal state: width 1, copy mode.
void PenReset();

// The 2-wide pen of the bumpers, the target frame and the separator line.
void PenWide();

// The rectangle of the port the game draws into (the whole window content).
Rect PortBounds();

// Sleeps until the next tick boundary of the clock behind TickCount, without
// spinning. The caller reads TickCount again afterwards.
void SleepUntilNextTick();

// NewGame's last step: nothing, or discarding the pending events.
void FinishNewGame();

// NewBumper's last step once it has stored a bumper in cell (x, y): nothing
// where the next full repaint shows it, or drawing the cell at once.
void ShowBumper(int x, int y);
