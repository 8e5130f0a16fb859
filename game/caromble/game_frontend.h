// Caromble's vocabulary for the game's rules: Pintra's real-valued Rect and
// drawing calls, the toolbox, and the generator of random cells.
#pragma once

#include "draw/pintra.h"
#include "game/zoom_arithmetic.h"
#include "random_cells.h"
#include "toolbox/toolbox.h"

using Coord = double;
using ZoomArithmetic = RealZoom;
