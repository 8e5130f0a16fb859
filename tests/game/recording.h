// What the recording front end saw, and the few values it hands back.
//
// Log lines name the call and its arguments; rectangles are written left,
// top, right, bottom like SetRect's arguments:
//   "EraseRect 0 0 512 320"  "MoveTo 10 336"  "DrawString 75"  "DrawBall 32 48"
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "game/frontend.h"

namespace recording {

struct Recorder {
  std::vector<std::string> calls;
  std::uint32_t ticks = 0;            // what TickCount answers
  int sleeps = 0;                     // SleepUntilNextTick calls
  std::deque<std::int32_t> rand16;    // results of Rand16, in order; 0 when empty
  Rect port{0, 0, 342, 512};          // PortBounds: top, left, bottom, right
};

Recorder& Rec();

// A fresh recorder and the game state of program start, ball at the top-left.
void Reset();

// The log lines that start with `prefix`.
std::vector<std::string> CallsStartingWith(const std::string& prefix);

}  // namespace recording
