// The recording front end with the windowed game's real coordinates.
#pragma once

#include "game/zoom_arithmetic.h"

using Coord = double;
struct Rect {
  Coord top, left, bottom, right;
};
using ZoomArithmetic = RealZoom;
constexpr bool kWholeNumbers = false;

#include "recording_vocabulary.h"
