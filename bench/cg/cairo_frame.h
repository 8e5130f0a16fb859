// The yardstick: the game frame of frame_picture.h drawn with Cairo alone,
// as a plain GTK program's draw handler would, on the window's own format
// (ARGB32). `DrawSameCalls` issues the calls the game's drawing asks for,
// one by one: every cell's fill, every diagonal stroked on its own.
// `DrawMerged` draws the same picture with the paths merged: one fill for
// all the cells and one stroke for all the diagonals.
#pragma once

#include <benchmark/benchmark.h>
#include <cairo.h>

#include "frame_picture.h"
#include "handles/cairo_handles.h"

namespace frame {

inline void StartCairoFrame(cairo_t* cr) {
  cairo_rectangle(cr, 0, 0, kWidth, kHeight);
  cairo_clip(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 12);
  cairo_set_line_width(cr, 2);
}

inline void AddDiagonal(cairo_t* cr, int i, int j, int bumper) {
  const double x = i * kCell, y = j * kCell;
  if (bumper > 0) {
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + 14, y + 14);
  } else {
    cairo_move_to(cr, x, y + 14);
    cairo_line_to(cr, x + 14, y);
  }
}

inline void DrawCairoStrip(cairo_t* cr) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_rectangle(cr, 224, 96, 16, 16);
  cairo_stroke(cr);
  cairo_move_to(cr, 228, 108);
  cairo_show_text(cr, "7");
  cairo_move_to(cr, 0, 320);
  cairo_line_to(cr, 512, 320);
  cairo_stroke(cr);
  cairo_move_to(cr, 10, 336);
  cairo_show_text(cr, kCreditLine);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, 475, 324, 35, 16);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_move_to(cr, 479, 336);
  cairo_show_text(cr, "42");
}

inline void DrawSameCalls(cairo_t* cr, int bumpers) {
  StartCairoFrame(cr);
  for (int i = 0; i < kColumns; ++i) {
    for (int j = 0; j < kRows; ++j) {
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_rectangle(cr, i * kCell, j * kCell, kCell, kCell);
      cairo_fill(cr);
      if (const int b = BumperAt(i, j, bumpers)) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        AddDiagonal(cr, i, j, b);
        cairo_stroke(cr);
      }
    }
  }
  DrawCairoStrip(cr);
}

inline void DrawMerged(cairo_t* cr, int bumpers) {
  StartCairoFrame(cr);
  cairo_rectangle(cr, 0, 0, kColumns * kCell, kRows * kCell);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (int i = 0; i < kColumns; ++i) {
    for (int j = 0; j < kRows; ++j) {
      if (const int b = BumperAt(i, j, bumpers)) AddDiagonal(cr, i, j, b);
    }
  }
  cairo_stroke(cr);
  DrawCairoStrip(cr);
}

// The yardstick as benchmarks: a fresh cairo_t for each frame over the
// window's surface, as a draw handler gets. The argument is the number of
// bumpers.
template <void (*Draw)(cairo_t*, int)>
void CairoFrame(benchmark::State& state) {
  const CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight));
  const int bumpers = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Draw(CairoContext(cairo_create(surface.get())).get(), bumpers);
    cairo_surface_flush(surface.get());
    benchmark::DoNotOptimize(cairo_image_surface_get_data(surface.get()));
  }
}

inline void RegisterCairoFrames() {
  benchmark::RegisterBenchmark("BM_CairoSameCalls", CairoFrame<DrawSameCalls>)
      ->Arg(0)->Arg(256)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_CairoMerged", CairoFrame<DrawMerged>)
      ->Arg(0)->Arg(256)->Unit(benchmark::kMicrosecond);
}

}  // namespace frame
