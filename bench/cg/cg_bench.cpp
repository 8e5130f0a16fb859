// The costs of what a game frame asks of the context: a full repaint of the
// 512 × 342 window (640 cells erased, bumpers stroked, texts), drawn at once
// and as a window's recorded frame, unchanged or differing everywhere,
// compared with
// the same picture drawn by Cairo alone (cairo_frame.h), the ball image,
// text alone, and the price of a shadow.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "cairo_frame.h"
#include "cg/cg.h"
#include "cg/cg_cairo_context.h"
#include "cg/cg_handles.h"
#include "foundation/ref.h"
#include "handles/cairo_handles.h"
#include "frame_picture.h"
#include "ratio_report.h"

namespace {

class Window {
 public:
  Window()
      : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, frame::kWidth, frame::kHeight)),
        c_(CGCairoContextCreate(surface_.get(), frame::kWidth, frame::kHeight, true)) {}
  cairo_surface_t* surface() const { return surface_.get(); }
  CGContextRef c() const { return c_.get(); }

 private:
  CairoSurface surface_;
  cg::ContextHandle c_;
};

// A 16 × 16 opaque image decoded from a PNG made in memory by Cairo.
cg::ImageHandle Ball() {
  CairoSurface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16, 16));
  CairoContext cr(cairo_create(s.get()));
  cairo_set_source_rgb(cr.get(), 0.8, 0.1, 0.1);
  cairo_arc(cr.get(), 8, 8, 7, 0, 6.3);
  cairo_fill(cr.get());
  cr.reset();
  std::vector<unsigned char> png;
  cairo_surface_write_to_png_stream(
      s.get(),
      [](void* closure, const unsigned char* data, unsigned int length) {
        auto* out = static_cast<std::vector<unsigned char>*>(closure);
        out->insert(out->end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
      },
      &png);
  const Ref<NSData> data =
      adopt(CFDataCreate(nullptr, png.data(), static_cast<CFIndex>(png.size())));
  const cg::DataProviderHandle provider(CGDataProviderCreateWithCFData(data.get()));
  return cg::ImageHandle(
      CGImageCreateWithPNGDataProvider(provider.get(), nullptr, true, kCGRenderingIntentDefault));
}

// The game frame of frame_picture.h through the context, as a window's
// redraw issues it: a fresh state, the clip to the view and the background
// (`white` or a grey a level off it), then every cell erased inside a saved
// state and every bumper stroked as a path of its own.
void DrawFrame(CGContextRef c, int bumpers, bool white) {
  const CGRect bounds = CGRectMake(0, 0, frame::kWidth, frame::kHeight);
  CGCairoContextResetState(c, true);
  CGContextClipToRect(c, bounds);
  CGContextSaveGState(c);
  const CGFloat back = white ? 1 : 254.0f / 255;
  CGContextSetRGBFillColor(c, back, back, back, 1);
  CGContextFillRect(c, bounds);
  CGContextRestoreGState(c);
  CGContextSetTextMatrix(c, CGAffineTransformMakeScale(1, -1));
  CGContextSelectFont(c, "Geneva", 12, kCGEncodingMacRoman);
  CGContextSetLineWidth(c, 2);
  for (int i = 0; i < frame::kColumns; ++i) {
    for (int j = 0; j < frame::kRows; ++j) {
      const auto x = static_cast<float>(i * frame::kCell);
      const auto y = static_cast<float>(j * frame::kCell);
      CGContextSaveGState(c);
      CGContextSetRGBFillColor(c, 1, 1, 1, 1);
      CGContextFillRect(c, CGRectMake(x, y, frame::kCell, frame::kCell));
      CGContextRestoreGState(c);
      if (const int b = frame::BumperAt(i, j, bumpers)) {
        CGContextBeginPath(c);
        CGContextMoveToPoint(c, x, b > 0 ? y : y + 14);
        CGContextAddLineToPoint(c, x + 14, b > 0 ? y + 14 : y);
        CGContextStrokePath(c);
      }
    }
  }
  CGContextStrokeRect(c, CGRectMake(224, 96, 16, 16));
  CGContextShowTextAtPoint(c, 228, 108, "7", 1);
  CGContextBeginPath(c);
  CGContextMoveToPoint(c, 0, 320);
  CGContextAddLineToPoint(c, 512, 320);
  CGContextStrokePath(c);
  CGContextShowTextAtPoint(c, 10, 336, frame::kCreditLine, std::strlen(frame::kCreditLine));
  CGContextSaveGState(c);
  CGContextSetRGBFillColor(c, 1, 1, 1, 1);
  CGContextFillRect(c, CGRectMake(475, 324, 35, 16));
  CGContextRestoreGState(c);
  CGContextShowTextAtPoint(c, 479, 336, "42", 2);
}

// The frame drawn at once, as into a context that is no window's. The
// argument is the number of bumpers.
void BM_FullFrame(benchmark::State& state) {
  Window w;
  const int bumpers = static_cast<int>(state.range(0));
  for (auto _ : state) {
    DrawFrame(w.c(), bumpers, true);
    cairo_surface_flush(w.surface());
    benchmark::DoNotOptimize(cairo_image_surface_get_data(w.surface()));
  }
}
BENCHMARK(BM_FullFrame)->Arg(0)->Arg(256)->Unit(benchmark::kMicrosecond);

// The frame as a window draws it: recorded into its display list, with
// only the tiles that differ from the last frame drawn again. Arguments:
// the number of bumpers, and whether every frame differs everywhere from
// the last (its background alternates: a full repaint) or not at all (the
// recording and the comparison alone).
void BM_WindowFrame(benchmark::State& state) {
  Window w;
  CGCairoContextSetSoleWriter(w.c(), true);
  const int bumpers = static_cast<int>(state.range(0));
  const bool full = state.range(1) != 0;
  PixelRegion damage;
  bool white = true;
  for (auto _ : state) {
    CGCairoContextBeginFrame(w.c());
    DrawFrame(w.c(), bumpers, white);
    CGCairoContextTakeDamage(w.c(), damage);
    if (full) white = !white;
    benchmark::DoNotOptimize(damage.data());
  }
}
BENCHMARK(BM_WindowFrame)
    ->Args({0, 0})
    ->Args({256, 0})
    ->Args({0, 1})
    ->Args({256, 1})
    ->Unit(benchmark::kMicrosecond);

// The ball: a 16 × 16 decoded image drawn on whole pixels.
void BM_DrawImage(benchmark::State& state) {
  Window w;
  const cg::ImageHandle ball = Ball();
  for (auto _ : state) {
    CGContextDrawImage(w.c(), CGRectMake(96, 64, 16, 16), ball.get());
  }
}
BENCHMARK(BM_DrawImage);

void BM_ShowText(benchmark::State& state) {
  Window w;
  CGContextSelectFont(w.c(), "Geneva", 12, kCGEncodingMacRoman);
  CGContextSetTextMatrix(w.c(), CGAffineTransformMakeScale(1, -1));
  for (auto _ : state) {
    CGContextShowTextAtPoint(w.c(), 4, 12, "9", 1);
  }
}
BENCHMARK(BM_ShowText);

// A shadowed fill renders and blurs a whole-window layer: far dearer than a
// plain one, which is why only rare text styles ask for it.
void BM_FillRect(benchmark::State& state) {
  Window w;
  if (state.range(0)) CGContextSetShadow(w.c(), CGSizeMake(2, -2), 4);
  for (auto _ : state) {
    CGContextFillRect(w.c(), CGRectMake(100, 100, 16, 16));
  }
}
BENCHMARK(BM_FillRect)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// What erasing one cell asks of the context: a saved state around a fill in
// the back colour.
void BM_EraseCell(benchmark::State& state) {
  Window w;
  for (auto _ : state) {
    CGContextSaveGState(w.c());
    CGContextSetRGBFillColor(w.c(), 1, 1, 1, 1);
    CGContextFillRect(w.c(), CGRectMake(96, 64, 16, 16));
    CGContextRestoreGState(w.c());
  }
}
BENCHMARK(BM_EraseCell);

}  // namespace

int main(int argc, char** argv) {
  frame::RegisterCairoFrames();
  return bench_ratio::RunWithRatios(
      argc, argv,
      {{"BM_WindowFrame/256/1", "BM_CairoMerged/256"},
       {"BM_WindowFrame/256/0", "BM_CairoMerged/256"},
       {"BM_FullFrame/256", "BM_CairoMerged/256"},
       {"BM_FullFrame/256", "BM_CairoSameCalls/256"},
       {"BM_FullFrame/0", "BM_CairoMerged/0"},
       {"BM_FullFrame/0", "BM_CairoSameCalls/0"}},
      {{"BM_FullFrame/256", "BM_FullFrame/0", 256},
       {"BM_CairoSameCalls/256", "BM_CairoSameCalls/0", 256},
       {"BM_CairoMerged/256", "BM_CairoMerged/0", 256}});
}
