// A small surface bound as Pintra's current port the way a window's redraw
// binds its view: a flipped context over a cairo image surface is made the
// current graphics context, a view of the surface's size is bound with
// SetPort, and the current context is cleared again, as after a redraw.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "cg/cg_context.h"
#include "pintra_canvas/pintra_view.h"

namespace drawtest {

enum class Surface {
  kOpaqueWhite,   // as a window's: ARGB32, filled opaque white before drawing
  kTransparent,   // ARGB32, every pixel transparent
};

class Canvas {
 public:
  Canvas(int width, int height, Surface surface = Surface::kOpaqueWhite);
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // Binds the canvas again (a second redraw of the same view).
  void bind() { view_.bind(); }

  cairo_surface_t* surface() const { return view_.surface(); }
  CGContextRef context() const { return view_.context(); }
  NSView* view() const { return view_.view(); }
  int width() const { return width_; }
  int height() const { return height_; }

  // Premultiplied ARGB of pixel (x, y).
  std::uint32_t pixel(int x, int y);
  // Darkness of (x, y) from 0 (white or transparent) to 255 (opaque black),
  // the average of the colour channels subtracted from the alpha.
  int ink(int x, int y);
  // Number of pixels with any ink in the rectangle [x0, x1) × [y0, y1).
  int inked_pixels(int x0, int y0, int x1, int y1);
  bool same_as(Canvas& other);

 private:
  int width_, height_;
  PintraView view_;
};

// Compares the canvas with tests/draw/reference/NAME.png within a small
// tolerance per channel. With CAROMBLE_UPDATE_REFERENCES=1 in the
// environment it writes the reference instead (look at it before committing
// it). On a mismatch the picture drawn is kept in the build tree.
::testing::AssertionResult MatchesReference(Canvas& canvas, const std::string& name);

}  // namespace drawtest

// A pixel test: one draw function on a fresh W × H window surface, compared
// with reference/NAME.png.
#define PIXEL_TEST(name, w, h)                                              \
  static void name##_draw();                                                \
  TEST(PintraPixels, name) {                                                \
    drawtest::Canvas canvas_(w, h);                                         \
    name##_draw();                                                          \
    EXPECT_TRUE(drawtest::MatchesReference(canvas_, #name));                \
  }                                                                         \
  static void name##_draw()
