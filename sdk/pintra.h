/// @file
/// Pintra, the drawing layer: the current port, the pen, lines,
/// rectangles, colours, text, polygons and arrowheads, drawn into the view
/// of a Trelkit window. Link Caromble::Pintra, or `pkg-config caromble-pintra`.
#pragma once

// The classic toolbox and the shell's stack define the same toolbox
// routines with different meanings, so no program holds both.
#ifdef CAROMBLE_CLASSIC_STACK
#error "<caromble/classic.h> is already included: a program uses the classic toolbox or the shell, Pintra and pictures, not both"
#endif
/// Defined by the entry headers of libcaromble-pintra.
#define CAROMBLE_PINTRA_STACK 1

#include "draw/pintra.h"
