// What the game's redraw costs in Pintra: the whole window repainted as
// every frame does (the window's background fill, 640 cells, the clock,
// the target, the strip), and the pieces it is made of. A frame has 20 ms.
// The full repaint is compared with the same picture drawn by Cairo alone
// (bench/cg/cairo_frame.h), with no bumpers and with 256 of them.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdlib>

#include "cairo_frame.h"
#include "cg/ns_graphics_context.h"
#include "draw/pintra.h"
#include "frame_picture.h"
#include "pintra_canvas/game_pieces.h"
#include "pintra_canvas/pintra_view.h"
#include "ratio_report.h"

namespace {

// A 512 × 342 window surface in the window's own format, bound as the
// port, as a redraw binds it.
class Window : public PintraView {
 public:
  Window() : PintraView(make_surface()) {}

  // Draws a frame as a window's redraw does: a fresh state, the clip to
  // the view and the white background of a view that is not opaque, then
  // the view's drawing with its graphics context current and the port
  // bound to it.
  template <class Draw>
  void redraw(Draw&& draw) {
    CGContextRef c = context();
    CGCairoContextResetState(c, true);
    const CGRect bounds = CGRectMake(0, 0, frame::kWidth, frame::kHeight);
    CGContextClipToRect(c, bounds);
    CGContextSaveGState(c);
    CGContextSetRGBFillColor(c, 1, 1, 1, 1);
    CGContextFillRect(c, bounds);
    CGContextRestoreGState(c);
    NSGraphicsContext graphics(c, true);
    NSGraphicsContext::setCurrentContext(&graphics);
    SetPort(view());
    draw();
    NSGraphicsContext::setCurrentContext(nullptr);
  }

 private:
  static CairoSurface make_surface() {
    setenv("CAROMBLE_HOST", "headless", 1);
    return CairoSurface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, frame::kWidth, frame::kHeight));
  }
};

void NumBox(double l, double t, double r, double b, const char* digits) {
  Rect box;
  SetRect(box, l, t, r, b);
  EraseRect(box);
  MoveTo(l + 4, t + 12);
  DrawString(digits);
}

// The argument is the number of bumpers.
void BM_FullRepaint(benchmark::State& state) {
  Window window;
  const int bumpers = static_cast<int>(state.range(0));
  for (auto _ : state) {
    window.redraw([&] {
      for (int i = 0; i < frame::kColumns; ++i) {
        for (int j = 0; j < frame::kRows; ++j) DrawBumperCell(i, j, frame::BumperAt(i, j, bumpers));
      }
      NumBox(475, 324, 510, 340, "42");
      DrawTargetSeven();
      DrawStripLines();
    });
    cairo_surface_flush(window.surface());
    benchmark::DoNotOptimize(cairo_image_surface_get_data(window.surface()));
  }
}
BENCHMARK(BM_FullRepaint)->Arg(0)->Arg(256)->Unit(benchmark::kMicrosecond);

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

int main(int argc, char** argv) {
  frame::RegisterCairoFrames();
  return bench_ratio::RunWithRatios(
      argc, argv,
      {{"BM_FullRepaint/256", "BM_CairoMerged/256"},
       {"BM_FullRepaint/256", "BM_CairoSameCalls/256"},
       {"BM_FullRepaint/0", "BM_CairoMerged/0"},
       {"BM_FullRepaint/0", "BM_CairoSameCalls/0"}},
      {{"BM_FullRepaint/256", "BM_FullRepaint/0", 256},
       {"BM_CairoSameCalls/256", "BM_CairoSameCalls/0", 256},
       {"BM_CairoMerged/256", "BM_CairoMerged/0", 256}});
}
