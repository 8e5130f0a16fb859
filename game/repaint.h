// The full repaint of the game window, which the windowed game runs on every
// redraw: the window system hands it a freshly cleared window each time.
#pragma once

// Every cell with its bumper, the best-time box once a game has been
// completed, the clock, the ball, the target and the bottom strip's line
// and credit line, in that order, so the ball covers the bumpers, the target
// covers the ball and the clock box overlaps the best-time box.
void RedrawWindow();
