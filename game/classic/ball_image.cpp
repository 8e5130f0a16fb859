#include "ball_image.h"

#include "classic_window.h"
#include "game/frontend.h"
#include "game/game_state.h"

char bits[512];
BitMap offscreen;

const char kBallHex[] = "07E01FF83FFC7FFE73CEE187E187F3CFFFFFDFFBEFF767E6700E3C3C1FF807E0";

void InitBall() {
  offscreen.baseAddr = bits;
  offscreen.rowBytes = 2;
  SetRect(&offscreen.bounds, 0, 0, 16, 16);
  StuffHex(bits, Str255(kBallHex));
}

void DrawBall() {
  Rect r;
  SetRect(&r, static_cast<short>(hpos), static_cast<short>(vpos), static_cast<short>(hpos + 16),
          static_cast<short>(vpos + 16));
  // Source exclusive-or inverts the ball's black pixels in the window, so
  // BallMove's first call erases the ball and its second draws it anew.
  CopyBits(&offscreen, GetPortBitMapForCopyBits(GetWindowPort(wind)), &offscreen.bounds, &r,
           srcXor, nullptr);
}
