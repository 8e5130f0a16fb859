// The game window of the classic build: a plain document window without a
// close box, drawn into directly and never repainted as a whole.
#pragma once

#include "quickdraw/window_manager.h"

// The game window and its port, set by Init_Window.
extern WindowPtr wind;
extern CGrafPtr theport;

// Creates the 512 × 342 window hidden, moves it to the middle of the main
// screen (10 pixels below the exact centre), shows it, makes it the current
// port with font 5 at size 12, and clears it.
void Init_Window();
