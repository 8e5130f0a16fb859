// A small window-like surface bound as the current port: a flipped context
// over a cairo image surface, made current while its view is bound with
// SetPort, as a redraw binds the game's window.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "cg/cg_context.h"
#include "pintra_canvas/pintra_view.h"

namespace picttest {

// One pixel, straight (not premultiplied) colour.
struct Colour {
  int r, g, b, a;
};

class Canvas {
 public:
  // Transparent everywhere until drawn on.
  Canvas(int width, int height);
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  CGContextRef context() const { return view_.context(); }
  int width() const { return width_; }
  int height() const { return height_; }

  Colour at(int x, int y);
  // Pixels with any alpha in [x0, x1) × [y0, y1).
  int painted(int x0, int y0, int x1, int y1);
  bool same_as(Canvas& other);
  // Writes the surface for a look by eye (tests that fail keep their picture).
  void save(const char* path);

 private:
  int width_, height_;
  PintraView view_;
};

// Near a colour, within the rounding of scaling and colour conversion.
bool Near(Colour got, Colour want, int tolerance = 24);

}  // namespace picttest
