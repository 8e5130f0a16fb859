#include "appkit/screen.h"

#include "host/host.h"

NSScreen* NSScreen::mainScreen() {
  static NSScreen* screen = new NSScreen();
  return screen;
}

// The main screen's bottom-left corner is the origin of the window system's
// screen coordinates, so its frame always starts at (0, 0); the host is
// asked every time, as a monitor can change while the program runs.
NSRect NSScreen::frame() const {
  host::ScreenRect r = host::Current().screen_frame();
  return {0, 0, static_cast<CGFloat>(r.width), static_cast<CGFloat>(r.height)};
}
