// What a present costs the gtk backend before GTK draws anything: finding
// the box of a 512 × 342 window that changed since the last present.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "handles/cairo_handles.h"
#include "host/gtk/gtk_changed_area_internal.h"

namespace {

void Fill(cairo_surface_t* s, double x, double y, double r) {
  CairoContext cr(cairo_create(s));
  cairo_set_source_rgb(cr.get(), r, r, r);
  cairo_rectangle(cr.get(), x, y, 16, 16);
  cairo_fill(cr.get());
  cr.reset();
  cairo_surface_flush(s);
}

// Arg 0: the same pixels again; arg 1: a ball's square moved by 8 pixels;
// arg 2: the same move, with the present naming the box the ball was drawn
// in (its old and new square), so only that is compared.
void BM_ChangedArea(benchmark::State& state) {
  const CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 512, 342));
  cairo_surface_t* s = surface.get();
  Fill(s, 0, 0, 1);
  host::gtk::ShownPixels shown;
  shown.update(s);
  double x = 0;
  for (auto _ : state) {
    const double was = x;
    if (state.range(0)) {
      state.PauseTiming();
      Fill(s, x, 100, 1);
      x = x >= 480 ? 0 : x + 8;
      Fill(s, x, 100, 0);
      state.ResumeTiming();
    }
    const int left = static_cast<int>(std::min(was, x));
    const int right = static_cast<int>(std::max(was, x)) + 16;
    const host::PixelRect drawn =
        state.range(0) == 2 ? host::PixelRect{left, 100, right - left, 16} : host::kWholeSurface;
    benchmark::DoNotOptimize(shown.update(s, {drawn}));
  }
}
BENCHMARK(BM_ChangedArea)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
