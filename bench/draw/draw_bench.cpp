// What the game's redraw costs in Pintra: the whole window repainted as
// every frame does (640 cells, the clock, the target, the strip), and the
// pieces it is made of. A frame has 20 ms.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdlib>

#include "draw/pintra.h"
#include "pintra_canvas/game_pieces.h"
#include "pintra_canvas/pintra_view.h"

namespace {

// A 512 × 342 window surface bound as the port, as a redraw binds it.
class Window : public PintraView {
 public:
  Window() : PintraView(Surface()) {}

 private:
  static cairo_surface_t* Surface() {
    setenv("CAROMBLE_HOST", "headless", 1);
    return cairo_image_surface_create(CAIRO_FORMAT_RGB24, 512, 342);
  }
};

void NumBox(double l, double t, double r, double b, const char* digits) {
  Rect box;
  SetRect(box, l, t, r, b);
  EraseRect(box);
  MoveTo(l + 4, t + 12);
  DrawString(digits);
}

void BM_FullRepaint(benchmark::State& state) {
  Window window;
  for (auto _ : state) {
    window.Bind();
    for (int i = 0; i < 32; ++i) {
      for (int j = 0; j < 20; ++j) DrawBumperCell(i, j, (i * 7 + j * 13) % 5 - 2 > 0 ? 1 : 0);
    }
    NumBox(475, 324, 510, 340, "42");
    DrawTargetSeven();
    DrawStripLines();
  }
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMicrosecond);

void BM_BumperCell(benchmark::State& state) {
  Window window;
  int n = 0;
  for (auto _ : state) DrawBumperCell(n % 32, (n / 32) % 20, n & 1 ? 1 : -1), ++n;
}
BENCHMARK(BM_BumperCell);

void BM_CreditLine(benchmark::State& state) {
  Window window;
  for (auto _ : state) {
    MoveTo(10, 336);
    DrawString("Caromble: click to drop bumpers, hit the targets 9 to 1 in time");
  }
}
BENCHMARK(BM_CreditLine);

// A figure of the game-end zoom at nearly the window's size; the argument
// is the pen mode (8 copy, 10 exclusive-or).
void BM_ZoomFigure(benchmark::State& state) {
  Window window;
  PenSize(1);
  PenMode(static_cast<std::int16_t>(state.range(0)));
  for (auto _ : state) {
    MoveTo(10, 20);
    LineTo(40, 300);
    LineTo(500, 320);
    LineTo(480, 10);
    LineTo(10, 20);
  }
}
BENCHMARK(BM_ZoomFigure)->Arg(8)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
