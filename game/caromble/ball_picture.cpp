/*
 * Draws the ball at (hpos, vpos) from the picture InitBall stores beforehand.
 */
#include "ball_picture.h"

#include "game/frontend.h"
#include "game/game_state.h"

PicHandle ball = nullptr;

void InitBall() { ball = GetPicture("caromble2.png"); }

void DrawBall() {
  Rect r;
  SetRect(r, hpos, vpos, hpos + kCell, vpos + kCell);
  DrawPicture(ball, r);
}
