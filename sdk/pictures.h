/// @file
/// Pictures: PNG, JPEG and PDF files loaded by name and drawn, scaled and
/// turned, into rectangles of Pintra's current port. Link
/// Caromble::Pictures, or `pkg-config caromble-pictures`.
#pragma once

// The classic toolbox and the shell's stack define the same toolbox
// routines with different meanings, so no program holds both.
#ifdef CAROMBLE_CLASSIC_STACK
#error "<caromble/classic.h> is already included: a program uses the classic toolbox or the shell, Pintra and pictures, not both"
#endif
/// Defined by the entry headers of libcaromble-pintra.
#define CAROMBLE_PINTRA_STACK 1

#include "pict/pictures.h"
