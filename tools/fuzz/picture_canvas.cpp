/*
 * Draws a picture twice through the global port, which points at a fresh cairo surface for the
 * length of the call.
 */
#include "picture_canvas.h"

#include <cairo.h>

#include "cg/cg_cairo_context.h"
#include "cg/cg_handles.h"
#include "draw/pintra.h"
#include "handles/cairo_handles.h"

namespace fuzz {

namespace {

constexpr int kSide = 32;

}  // namespace

void DrawOnCanvas(PicHandle pic, std::int32_t page) {
  CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSide, kSide));
  cg::ContextHandle context(CGCairoContextCreate(surface.get(), kSide, kSide, true));
  // The port outlives the call but its context does not, so each call must set the context anew
  // before drawing.
  static GWorld port;
  port.context = context.get();
  SetRect(port.portRect, 0, 0, kSide, kSide);
  thePort = &port;
  Rect r;
  SetRect(r, 4, 4, kSide - 4, kSide - 4);
  DrawPicture(pic, r);
  DrawPicture(pic, r, kSide / 2, kSide / 2, 30, page);
  thePort = nullptr;
}

}  // namespace fuzz
