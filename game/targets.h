// The numbered target square.
#pragma once

// Erases the target's cell, picks a new random cell (h first, then v) and
// draws the target there. The new cell may be any cell, the old one too.
void NewTarget();

// The framed square with its digit, 48 + target, drawn with the wide pen.
void DrawTarget();
