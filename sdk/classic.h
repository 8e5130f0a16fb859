/// @file
/// The classic toolbox: one-bit QuickDraw ports, the pen, rectangles, text
/// and bit images, the window manager, the event queue, and the toolbox
/// utilities (ticks, the beep, number texts, the cursor). A program uses
/// this or the shell, Pintra and pictures, never both. Link
/// Caromble::Classic, or `pkg-config caromble-classic`.
#pragma once

// The classic toolbox and the shell's stack define the same toolbox
// routines with different meanings, so no program holds both.
#ifdef CAROMBLE_PINTRA_STACK
#error "<caromble/trelkit.h>, <caromble/pintra.h> or <caromble/pictures.h> is already included: a program uses the classic toolbox or the shell, Pintra and pictures, not both"
#endif
/// Defined by the entry headers of libcaromble-classic.
#define CAROMBLE_CLASSIC_STACK 1

#include "quickdraw/event_manager.h"
#include "quickdraw/quickdraw.h"
#include "quickdraw/window_manager.h"
#include "toolbox/toolbox.h"
