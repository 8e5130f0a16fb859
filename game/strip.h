// The bottom strip under the playfield: the separator line, the credit
// line, the best-time box and the clock box.
#pragma once

#include <cstdint>

#include "game/frontend.h"

// The credit line drawn at (10, 336), in the drawing layer's current font.
extern const char kCreditLine[];

// Erases r and writes n in it, starting 4 right of its left edge on the
// baseline 12 below its top. The text is not clipped to the box.
void NumBox(Rect r, std::int32_t n);

// The clock box (left 475, top 324, right 510, bottom 340) with the whole
// seconds of the current game.
void DrawTime();

// The best-time box (left 430, top 324, right 480, bottom 340) with
// besttime, once a game has been completed; nothing before that.
void DrawBestTime();

// The separator line across the window at v 320 and the credit line.
void DrawTitle();
