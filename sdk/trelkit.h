/// @file
/// Trelkit, the application shell: start-up, the run loop and the quit
/// protocol, windows and views with handler procedures, menus, commands,
/// the background timer and documents. Link Caromble::Trelkit, or
/// `pkg-config caromble-trelkit`.
#pragma once

// The classic toolbox and the shell's stack define the same toolbox
// routines with different meanings, so no program holds both.
#ifdef CAROMBLE_CLASSIC_STACK
#error "<caromble/classic.h> is already included: a program uses the classic toolbox or the shell, Pintra and pictures, not both"
#endif
/// Defined by the entry headers of libcaromble-pintra.
#define CAROMBLE_PINTRA_STACK 1

#include "shell/trelkit.h"
