#include "ball_image.h"

#include "classic_window.h"
#include "game/frontend.h"
#include "game/game_state.h"

namespace classic {

char bits[512];
BitMap offscreen;

const char kBallHex[] = "07E01FF83FFC7FFE73CEE187E187F3CFFFFFDFFBEFF767E6700E3C3C1FF807E0";

}  // namespace classic

void InitBall() {
  classic::offscreen.baseAddr = classic::bits;
  classic::offscreen.rowBytes = 2;
  SetRect(&classic::offscreen.bounds, 0, 0, 16, 16);
  StuffHex(classic::bits, Str255(classic::kBallHex));
}

void DrawBall() {
  Rect r;
  SetRect(&r, static_cast<short>(hpos), static_cast<short>(vpos), static_cast<short>(hpos + 16),
          static_cast<short>(vpos + 16));
  // Source exclusive-or inverts the ball's black pixels in the window, so
  // BallMove's first call erases the ball and its second draws it anew.
  CopyBits(&classic::offscreen, GetPortBitMapForCopyBits(GetWindowPort(wind)),
           &classic::offscreen.bounds, &r, srcXor, nullptr);
}
