// What pictures cost the game: the ball drawn into its 16 × 16 square, as
// every frame does (a frame has 20 ms), upright and turned; loading it once
// at start-up; and a PDF page drawn into a window-sized rectangle.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <string>

#include "cg/cg_cairo_context.h"
#include "cg/cg_handles.h"
#include "draw/pintra.h"
#include "handles/cairo_handles.h"
#include "pict/pictures.h"

namespace {

const std::string kBall = CAROMBLE_SOURCE_DIR "/resources/caromble2.png";
const std::string kPdf = CAROMBLE_SOURCE_DIR "/tests/pict/fixtures/images/two_pages.pdf";

// A 512 × 342 window surface with its flipped context as the current port.
class Window {
 public:
  Window()
      : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 512, 342)),
        context_(CGCairoContextCreate(surface_.get(), 512, 342, true)) {
    port_.context = context_.get();
    SetRect(port_.portRect, 0, 0, 512, 342);
    thePort = &port_;
  }
  ~Window() { thePort = nullptr; }

 private:
  CairoSurface surface_;
  cg::ContextHandle context_;
  GWorld port_;
};

void BM_DrawBall(benchmark::State& state) {
  Window window;
  PicHandle ball = GetPicture(kBall);
  Rect r;
  SetRect(r, 32, 48, 48, 64);
  for (auto _ : state) DrawPicture(ball, r);
  KillPicture(ball);
}
BENCHMARK(BM_DrawBall);

void BM_DrawBallTurned(benchmark::State& state) {
  Window window;
  PicHandle ball = GetPicture(kBall);
  Rect r;
  SetRect(r, 32, 48, 48, 64);
  double angle = 0;
  for (auto _ : state) DrawPicture(ball, r, 40, 56, angle += 7);
  KillPicture(ball);
}
BENCHMARK(BM_DrawBallTurned);

void BM_LoadBall(benchmark::State& state) {
  for (auto _ : state) KillPicture(GetPicture(kBall));
}
BENCHMARK(BM_LoadBall);

void BM_DrawPdfPageIntoTheWindow(benchmark::State& state) {
  Window window;
  PicHandle pdf = LoadPDFPicture(kPdf);
  Rect r;
  SetRect(r, 0, 0, 512, 342);
  for (auto _ : state) DrawPicture(pdf, r);
  KillPicture(pdf);
}
BENCHMARK(BM_DrawPdfPageIntoTheWindow);

}  // namespace
