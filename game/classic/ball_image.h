// The ball as a 16 × 16 one-bit image in memory, drawn by exclusive-or so
// that a second drawing at the same place takes it away again.
#pragma once

#include "quickdraw/quickdraw.h"

namespace classic {

// The image's storage: the first 32 bytes hold it, two bytes per row, the
// leftmost pixel in the high bit, 1 = black.
extern char bits[512];
// The image as a bitmap: the address of `bits`, rows of 2 bytes, bounds
// 0, 0, 16, 16.
extern BitMap offscreen;

// The ball's look: a black disc with two white eyes and a white smile,
// four hexadecimal digits per row from the top.
extern const char kBallHex[];

}  // namespace classic

// Sets up `offscreen` over `bits` and fills it from kBallHex.
void InitBall();
