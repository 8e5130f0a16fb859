// The game-end zoom: a spinning outline that grows from the last target to
// the whole window, drawn by exclusive-or.
#pragma once

#include "game/frontend.h"

// Draws 32 figures interpolated from `from` towards `to` through a pipeline
// of four, each figure removed by a second drawing four passes later, so
// every figure is drawn an even number of times. Leaves the pen in
// exclusive-or mode.
void Zoomer(Rect from, Rect to);
