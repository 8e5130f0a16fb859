#include "game/strip.h"

#include <cstring>

#include "game/game_state.h"

// About 64 characters, so that it ends well before the best-time box at
// h 430 in the 12-point default font.
const char kCreditLine[] = "Caromble: click to drop bumpers, hit the targets 9 to 1 in time";

namespace {

// A length-prefixed copy of a C string, cut at 255 characters.
void ToStr255(const char* text, Str255 out) {
  std::size_t n = std::strlen(text);
  if (n > 255) n = 255;
  out[0] = static_cast<unsigned char>(n);
  std::memcpy(out + 1, text, n);
}

}  // namespace

void NumBox(Rect r, std::int32_t n) {
  EraseRect(r);
  MoveTo(r.left + 4, r.top + 12);
  Str255 text;
  NumToString(n, text);
  DrawString(text);
}

void DrawTime() {
  Rect r;
  SetRect(r, 475, 324, 510, 340);
  NumBox(r, ElapsedSeconds());
}

void DrawBestTime() {
  if (besttime >= kNoBestTime) return;
  Rect r;
  SetRect(r, 430, 324, 480, 340);
  NumBox(r, besttime);
}

void DrawTitle() {
  PenWide();
  MoveTo(0, kFieldHeight);
  Line(kFieldWidth, 0);
  MoveTo(10, 336);
  Str255 text;
  ToStr255(kCreditLine, text);
  DrawString(text);
}
