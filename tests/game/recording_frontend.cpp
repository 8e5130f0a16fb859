// The recording front end: the vocabulary of game_frontend.h and the
// front-end routines of game/frontend.h, writing each call to the log.
#include <iomanip>
#include <sstream>

#include "game/game_state.h"
#include "recording.h"

namespace recording {

// The one recorder is built on first use. Reset assigns into it rather than replacing it, so a
// reference taken earlier stays valid.
Recorder& Rec() {
  static Recorder r;
  return r;
}

void Reset() {
  Rec() = Recorder{};
  hpos = vpos = 0;
  dh = kStep;
  dv = 0;
  ballx = bally = 0;
  for (auto& column : bumper) {
    for (auto& cell : column) cell = 0;
  }
  targeth = targetv = 0;
  target = 9;
  timer = 0;
  besttime = kNoBestTime;
}

std::vector<std::string> CallsStartingWith(const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& c : Rec().calls) {
    // Matches at position 0 only, and by text rather than by call name: the prefix "Line" also
    // picks up "LineTo" entries.
    if (c.rfind(prefix, 0) == 0) out.push_back(c);
  }
  return out;
}

}  // namespace recording

namespace {

template <typename... Args>
void Log(const char* name, Args... args) {
  std::ostringstream s;
  // Twelve significant digits keep fractional coordinates that the default six would round, while
  // a whole double still prints as "512". The unary plus below prints character-sized arguments as
  // numbers.
  s << std::setprecision(12) << name;
  ((s << ' ' << +args), ...);
  recording::Rec().calls.push_back(s.str());
}

}  // namespace

// Writes no log entry. Rect stores top before left, unlike the argument order, so each field is
// set by name.
void SetRect(Rect& r, Coord left, Coord top, Coord right, Coord bottom) {
  r.top = top;
  r.left = left;
  r.bottom = bottom;
  r.right = right;
}
void MoveTo(Coord h, Coord v) { Log("MoveTo", h, v); }
void LineTo(Coord h, Coord v) { Log("LineTo", h, v); }
void Line(Coord dh, Coord dv) { Log("Line", dh, dv); }
void FrameRect(const Rect& r) { Log("FrameRect", r.left, r.top, r.right, r.bottom); }
void EraseRect(const Rect& r) { Log("EraseRect", r.left, r.top, r.right, r.bottom); }
void PenMode(short mode) { Log("PenMode", mode); }
// Bypasses Log, whose unary plus would turn 'A' into 65.
void DrawChar(char c) { recording::Rec().calls.push_back(std::string("DrawChar ") + c); }
void DrawString(ConstStr255Param s) { recording::Rec().calls.push_back("DrawString " + s.str()); }
std::uint32_t TickCount() { return recording::Rec().ticks; }
void SysBeep(short duration) { Log("SysBeep", duration); }
void NumToString(std::int32_t n, Str255& s) { s.assign(std::to_string(n)); }
std::int32_t Rand16(std::int32_t n) {
  Log("Rand16", n);
  auto& queue = recording::Rec().rand16;
  // front() on an empty deque is undefined, so a drained queue answers 0. Queued values are
  // returned without checking them against n.
  if (queue.empty()) return 0;
  const std::int32_t r = queue.front();
  queue.pop_front();
  return r;
}

void DrawBall() { Log("DrawBall", hpos, vpos); }
void PenReset() { Log("PenReset"); }
void PenWide() { Log("PenWide"); }
Rect PortBounds() { return recording::Rec().port; }
void SleepUntilNextTick() {
  // The fake clock moves on by exactly one tick per sleep.
  ++recording::Rec().sleeps;
  // TickCount reads this field, so a caller polling it between sleeps sees time pass.
  ++recording::Rec().ticks;
}
void FinishNewGame() { Log("FinishNewGame"); }
void ShowBumper(int x, int y) { Log("ShowBumper", x, y); }
