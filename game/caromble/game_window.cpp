#include "game_window.h"

#include <cmath>
#include <string>

#include "foundation/ref.h"
#include "foundation/say.h"
#include "foundation/string.h"
#include "game/ball_motion.h"
#include "game/bumpers.h"
#include "game/frontend.h"
#include "game/game_state.h"
#include "game/repaint.h"
#include "shell/trelkit.h"

NSWindow* wind = nullptr;

void Init_Window() {
  wind = TrelNewWindow(0, 0, kFieldWidth, 342, Str255(""), true);
  wind->center();
  SetPortWindowPort(wind);
}

void RegisterWindow() {
  TrelWindow(wind, DoMouse, DoKey, DoWUpdate, nullptr, WindowGone, nullptr);
}

void Frame() {
  // Once the window has gone, Pintra's port still names the context of the
  // dead window, so nothing may be drawn until the program ends.
  if (wind == nullptr) return;
  FrameMove();
  TrelInvalWindow(wind);
}

void DoWUpdate(NSView* view, CGContextRef, CGRect, void*) {
  SetPort(view);
  RedrawWindow();
}

void DoMouse(NSView*, CGPoint where, SInt32, void*) {
  // Clicks come in the view's coordinates, which are the game's; the
  // fraction is dropped towards zero. A position too far out to be a number
  // of pixels is not converted at all.
  if (!(std::fabs(where.x) < 1e9f && std::fabs(where.y) < 1e9f)) return;
  NewBumper(static_cast<std::int32_t>(where.x), static_cast<std::int32_t>(where.y));
}

namespace {

// The key character is a byte in the system's 8-bit encoding; standard
// output is UTF-8.
std::string KeyText(char key) {
  const auto byte = static_cast<UInt8>(key);
  Ref<NSString> s =
      adopt(CFStringCreateWithBytes(nullptr, &byte, 1, CFStringGetSystemEncoding(), false));
  return s ? s->utf8() : std::string();
}

}  // namespace

void DoKey(NSView* view, char key, SInt32, void*) {
  // A key with no form in the 8-bit encoding arrives as 0, which is no
  // character to print: the line is then just "Key ".
  std::string line = "Key ";
  if (key != 0) line += KeyText(key);
  Say(line);
  TrelInvalView(view);
}

void WindowGone(NSWindow*, void*) {
  // The window system releases the window after this call; forget it first.
  wind = nullptr;
  // Closing the window by its close box asks for the normal quit, which ends
  // the run loop at once since no window is left. A window closed by a quit
  // already under way asks nothing more.
  if (!QuitDesired) NSApp->terminate(nullptr);
}
