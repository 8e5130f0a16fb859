// The ball's picture, drawn scaled into the ball's 16 x 16 square.
#pragma once

#include "pict/pictures.h"

extern PicHandle ball;

// Loads "caromble2.png" from the bundle's resources folder. A file that
// cannot be loaded gives a picture that draws nothing.
void InitBall();
