// One of the game's 16 × 16 cells as a full redraw repaints it: the cell
// erased, then its bumper as a 2-wide diagonal from its top-left corner
// (bumper > 0) or from its bottom-left corner (bumper < 0); 0 is an empty
// cell. Drawn through Pintra into the current port.
#pragma once

#include "draw/pintra.h"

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
