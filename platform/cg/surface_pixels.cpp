// Direct access to the pixels of a context's surface.
#include "cg/surface_pixels_internal.h"

#include <cairo.h>

#include "cg/context_internal.h"
#include "cg/drawn_area_internal.h"
#include "cg/graphics_state_internal.h"
#include "handles/cairo_handles.h"

// Finds the memory behind an ARGB32 image surface and lets callers write it without going through
// Cairo. A writer asks WritableSurface for the pixels, gets the value to store from PixelFor or
// composites through PixmanImageOf, and puts its writes between BeginDirectWrite and
// EndDirectWrite. A surface that does not qualify yields null data, which WritableSurface turns
// into a null result.
cg::SurfacePixels cg::PixelsOf(cairo_surface_t* s) {
  SurfacePixels p;
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE ||
      cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32 ||
      !cairo_image_surface_get_data(s)) {
    return p;
  }
  p.data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s));
  // Cairo counts the stride in bytes, this struct in pixels: 400 bytes become 100, and row y
  // starts at data + y * stride.
  p.stride = cairo_image_surface_get_stride(s) / 4;
  p.bounds = {0, 0, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)};
  return p;
}

const cg::SurfacePixels* cg::WritableSurface(CGContext* c) {
  if (!c->pixels.data || cairo_status(c->cr.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  // A device offset would shift Cairo's coordinates against the pixel indices.
  double ox = 0, oy = 0;
  cairo_surface_get_device_offset(c->surface.get(), &ox, &oy);
  if (ox != 0 || oy != 0) return nullptr;
  return &c->pixels;
}

// Found by letting Cairo paint the colour, and kept for the next request
// of the same colour (a frame erases in one colour and strokes in another).
std::uint32_t cg::PixelFor(const Rgba& color) {
  struct Known {
    // Components of -1 lie outside the colour range, so an unused slot matches no real colour.
    Rgba color{-1, -1, -1, -1};
    std::uint32_t pixel = 0;
  };
  static Known known[2];
  for (const Known& k : known) {
    if (color.r == k.color.r && color.g == k.color.g && color.b == k.color.b &&
        color.a == k.color.a) {
      return k.pixel;
    }
  }
  const CairoSurface one(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1));
  {
    const CairoContext cr(cairo_create(one.get()));
    SetSource(cr.get(), color);
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr.get());
  }
  // The pixel may be read from memory only after the flush.
  cairo_surface_flush(one.get());
  const std::uint32_t pixel =
      *reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(one.get()));
  // The newest colour takes the first slot and the older of the two drops out: after A and B,
  // asking for C leaves C and B.
  known[1] = known[0];
  known[0] = {color, pixel};
  return pixel;
}

// The bounds start at 0, 0, so x1 and y1 are the width and height. Pixman takes the stride in
// bytes and uses the pixels in place, so the surface must outlive the image.
PixmanImage cg::PixmanImageOf(const SurfacePixels& target) {
  return PixmanImage(pixman_image_create_bits(PIXMAN_a8r8g8b8, target.bounds.x1, target.bounds.y1,
                                              target.data,
                                              target.stride * static_cast<int>(sizeof(std::uint32_t))));
}

void cg::BeginDirectWrite(CGContext* c) { cairo_surface_flush(c->surface.get()); }

void cg::EndDirectWrite(CGContext* c, const PixelBox& box) {
  // In surface pixels, which is what Cairo takes here.
  cairo_surface_mark_dirty_rectangle(c->surface.get(), box.x0, box.y0, box.width(), box.height());
  c->drawn.add(box);
}
