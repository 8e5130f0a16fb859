// Pieces of the game's window drawn as its redraw draws them, through
// Pintra into the current port: for the draw tests, the draw benchmark and
// the gallery, which show or time the same pictures.
#pragma once

#include "draw/pintra.h"

// One of the 16 × 16 cells: the cell erased, then its bumper as a 2-wide
// diagonal from its top-left corner (bumper > 0) or from its bottom-left
// corner (bumper < 0); 0 is an empty cell.
inline void DrawBumperCell(int i, int j, int bumper) {
  PenSize(2);
  Rect r;
  SetRect(r, 16 * i, 16 * j, 16 * i + 16, 16 * j + 16);
  EraseRect(r);
  if (bumper > 0) {
    MoveTo(16 * i, 16 * j);
    Line(14, 14);
  } else if (bumper < 0) {
    MoveTo(16 * i, 16 * j + 14);
    Line(14, -14);
  }
}

// The target 7 on its cell at (224, 96): the pen reset, a 2-wide frame and
// its digit at (+4, +12).
inline void DrawTargetSeven() {
  PenSize(1);
  PenMode(8);
  PenSize(2);
  Rect target;
  SetRect(target, 224, 96, 240, 112);
  FrameRect(target);
  MoveTo(228, 108);
  DrawChar('7');
}

// The bottom strip's separator line and credit line.
inline void DrawStripLines() {
  PenSize(2);
  MoveTo(0, 320);
  Line(512, 0);
  MoveTo(10, 336);
  DrawString("Caromble: click to drop bumpers, hit the targets 9 to 1 in time");
}
