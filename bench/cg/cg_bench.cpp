// The costs of what a game frame asks of the context: a full repaint of the
// 512 × 342 window (640 cells filled and framed, texts, the ball image),
// text alone, and the price of a shadow.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "cg/cg.h"

namespace {

struct Window {
  Window() {
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 512, 342);
    c = CGCairoContextCreate(surface, 512, 342, true);
  }
  ~Window() {
    CGContextRelease(c);
    cairo_surface_destroy(surface);
  }
  cairo_surface_t* surface;
  CGContextRef c;
};

// A 16 × 16 opaque image decoded from a PNG made in memory by Cairo.
CGImageRef Ball() {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16, 16);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 0.8, 0.1, 0.1);
  cairo_arc(cr, 8, 8, 7, 0, 6.3);
  cairo_fill(cr);
  cairo_destroy(cr);
  std::vector<unsigned char> png;
  cairo_surface_write_to_png_stream(
      s,
      [](void* closure, const unsigned char* data, unsigned int length) {
        auto* out = static_cast<std::vector<unsigned char>*>(closure);
        out->insert(out->end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
      },
      &png);
  cairo_surface_destroy(s);
  CFDataRef data = CFDataCreate(nullptr, png.data(), static_cast<CFIndex>(png.size()));
  CGDataProviderRef provider = CGDataProviderCreateWithCFData(data);
  CGImageRef image =
      CGImageCreateWithPNGDataProvider(provider, nullptr, true, kCGRenderingIntentDefault);
  CGDataProviderRelease(provider);
  CFRelease(data);
  return image;
}

void BM_FullFrame(benchmark::State& state) {
  Window w;
  CGImageRef ball = Ball();
  CGContextRef c = w.c;
  for (auto _ : state) {
    CGCairoContextResetState(c, true);
    CGContextSetTextMatrix(c, CGAffineTransformMakeScale(1, -1));
    CGContextSelectFont(c, "Geneva", 12, kCGEncodingMacRoman);
    CGContextSetLineWidth(c, 2);
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 32; ++x) {
        const CGRect cell = CGRectMake(x * 16.0f, y * 16.0f, 16, 16);
        CGContextSetRGBFillColor(c, 1, 1, 1, 1);
        CGContextFillRect(c, cell);
        if ((x + y) % 7 == 0) {
          CGContextBeginPath(c);
          CGContextMoveToPoint(c, cell.x + 2, cell.y + 2);
          CGContextAddLineToPoint(c, cell.x + 14, cell.y + 14);
          CGContextStrokePath(c);
        }
      }
    }
    CGContextShowTextAtPoint(c, 4, 336, "Caromble by the team", 20);
    CGContextShowTextAtPoint(c, 300, 336, "Time: 42", 8);
    CGContextShowTextAtPoint(c, 400, 336, "Best: 17", 8);
    CGContextDrawImage(c, CGRectMake(96, 64, 16, 16), ball);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(w.surface));
  }
  CGImageRelease(ball);
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMicrosecond);

void BM_ShowText(benchmark::State& state) {
  Window w;
  CGContextSelectFont(w.c, "Geneva", 12, kCGEncodingMacRoman);
  CGContextSetTextMatrix(w.c, CGAffineTransformMakeScale(1, -1));
  for (auto _ : state) {
    CGContextShowTextAtPoint(w.c, 4, 12, "9", 1);
  }
}
BENCHMARK(BM_ShowText);

// A shadowed fill renders and blurs a whole-window layer: far dearer than a
// plain one, which is why only rare text styles ask for it.
void BM_FillRect(benchmark::State& state) {
  Window w;
  if (state.range(0)) CGContextSetShadow(w.c, CGSizeMake(2, -2), 4);
  for (auto _ : state) {
    CGContextFillRect(w.c, CGRectMake(100, 100, 16, 16));
  }
}
BENCHMARK(BM_FillRect)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// What erasing one cell asks of the context: a saved state around a fill in
// the back colour.
void BM_EraseCell(benchmark::State& state) {
  Window w;
  for (auto _ : state) {
    CGContextSaveGState(w.c);
    CGContextSetRGBFillColor(w.c, 1, 1, 1, 1);
    CGContextFillRect(w.c, CGRectMake(96, 64, 16, 16));
    CGContextRestoreGState(w.c);
  }
}
BENCHMARK(BM_EraseCell);

}  // namespace
