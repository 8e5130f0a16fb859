/// @file
/// Pintra, the drawing layer: the current port, the pen, lines,
/// rectangles, colours, text, polygons and arrowheads, drawn into the view
/// of a Trelkit window. Link Caromble::Pintra, or `pkg-config caromble-pintra`.
#pragma once

#include "draw/pintra.h"
