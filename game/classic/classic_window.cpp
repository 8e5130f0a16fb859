#include "classic_window.h"

#include "game/frontend.h"

WindowPtr wind = nullptr;
CGrafPtr theport = nullptr;

void Init_Window() {
  Rect r;
  SetRect(&r, 0, 0, 512, 342);
  wind = NewWindow(nullptr, &r, Str255(""), /*visible=*/false, zoomDocProc, kFirstWindowOfClass,
                   /*goAwayFlag=*/false, 0);

  BitMap screen;
  GetQDGlobalsScreenBits(&screen);
  // 322 rather than 342: the window sits 10 pixels below the screen's
  // centre. The divisions drop the fraction.
  MoveWindow(wind, static_cast<short>((screen.bounds.right - 512) / 2),
             static_cast<short>((screen.bounds.bottom - 322) / 2), /*front=*/true);

  ShowWindow(wind);
  SetPortWindowPort(wind);
  theport = GetWindowPort(wind);
  TextSize(12);
  TextFont(5);
  EraseRect(&r);
}
