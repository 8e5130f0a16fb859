// The recording front end with the one-bit build's 16-bit whole numbers.
#pragma once

#include "game/zoom_arithmetic.h"

using Coord = short;
struct Rect {
  Coord top, left, bottom, right;
};
using ZoomArithmetic = WholeZoom;
constexpr bool kWholeNumbers = true;

#include "recording_vocabulary.h"
