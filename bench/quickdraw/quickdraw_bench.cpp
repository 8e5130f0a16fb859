// What the classic build does per step and per game end, on a 512 × 342
// window of the headless host: the ball's two XOR copies, the clock's text,
// presenting the window, and the zoom's XOR outlines.
#include "host/headless/headless_host.h"
#include "quickdraw/quickdraw.h"
#include "quickdraw/window_manager.h"

#include <benchmark/benchmark.h>

namespace {

class GameWindow {
 public:
  GameWindow() {
    host::headless::Options o;
    o.end_after_script = false;
    host::Install(std::make_unique<host::headless::HeadlessHost>(o));
    Rect r;
    SetRect(&r, 0, 0, 512, 342);
    window_ = NewWindow(nullptr, &r, "", true, zoomDocProc, kFirstWindowOfClass, false, 0);
    SetPortWindowPort(window_);
    TextFont(5);
    TextSize(12);
    ball_.baseAddr = bits_;
    ball_.rowBytes = 2;
    SetRect(&ball_.bounds, 0, 0, 16, 16);
    StuffHex(bits_, "07E01FF83FFC7FFE73CEE187E187F3CFFFFFDFFBEFF767E6700E3C3C1FF807E0");
  }
  ~GameWindow() {
    DisposeWindow(window_);
    host::Install(nullptr);
  }

  CGrafPtr port() { return GetWindowPort(window_); }
  const BitMap& ball() const { return ball_; }

 private:
  WindowRef window_ = nullptr;
  char bits_[512] = {};
  BitMap ball_;
};

void BM_BallStep(benchmark::State& state) {
  GameWindow w;
  const BitMap* dst = GetPortBitMapForCopyBits(w.port());
  short h = 0;
  for (auto _ : state) {
    Rect from, to;
    SetRect(&from, h, 312, static_cast<short>(h + 16), 328);
    h = static_cast<short>((h + 8) % 504);
    SetRect(&to, h, 312, static_cast<short>(h + 16), 328);
    CopyBits(&w.ball(), dst, &w.ball().bounds, &from, srcXor, nullptr);
    CopyBits(&w.ball(), dst, &w.ball().bounds, &to, srcXor, nullptr);
  }
}
BENCHMARK(BM_BallStep);

void BM_ClockBox(benchmark::State& state) {
  GameWindow w;
  for (auto _ : state) {
    Rect box;
    SetRect(&box, 475, 324, 510, 340);
    EraseRect(&box);
    MoveTo(479, 336);
    DrawString("9998");
  }
}
BENCHMARK(BM_ClockBox);

void BM_PresentAfterAStep(benchmark::State& state) {
  GameWindow w;
  Rect dot;
  SetRect(&dot, 100, 100, 116, 116);
  for (auto _ : state) {
    InvertRect(&dot);
    QDFlushPortBuffer(w.port(), nullptr);
  }
}
BENCHMARK(BM_PresentAfterAStep);

// The ball's square moved by one step, as in play: the rows it left and
// the rows it reached change, and differ from the ones two presents ago.
void BM_PresentAfterABallMove(benchmark::State& state) {
  GameWindow w;
  short v = 0;
  for (auto _ : state) {
    Rect from, to;
    SetRect(&from, 100, v, 116, static_cast<short>(v + 16));
    v = static_cast<short>((v + 8) % 312);
    SetRect(&to, 100, v, 116, static_cast<short>(v + 16));
    InvertRect(&from);
    InvertRect(&to);
    QDFlushPortBuffer(w.port(), nullptr);
  }
}
BENCHMARK(BM_PresentAfterABallMove);

void BM_PresentUnchanged(benchmark::State& state) {
  GameWindow w;
  QDFlushPortBuffer(w.port(), nullptr);
  for (auto _ : state) QDFlushPortBuffer(w.port(), nullptr);
}
BENCHMARK(BM_PresentUnchanged);

// 38 passes of up to two four-line outlines each, growing from a cell to the
// whole window, all in pattern XOR: about what one game end draws.
void BM_ZoomOutlines(benchmark::State& state) {
  GameWindow w;
  PenNormal();
  PenMode(patXor);
  for (auto _ : state) {
    for (int k = 0; k < 76; ++k) {
      const int i = k / 2;
      const short l = static_cast<short>(96 - 96 * i / 38), t = static_cast<short>(64 - 64 * i / 38);
      const short r = static_cast<short>(112 + 400 * i / 38), b = static_cast<short>(80 + 262 * i / 38);
      MoveTo(l, t);
      LineTo(l, b);
      LineTo(r, b);
      LineTo(r, t);
      LineTo(l, t);
    }
  }
}
BENCHMARK(BM_ZoomOutlines);

}  // namespace
