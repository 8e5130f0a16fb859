// Writing the pixels of a context's surface directly, for drawing that
// needs none of Cairo's work (a fill on whole pixels, coverage from the
// cache): where the pixels are, the pixel Cairo paints for a colour, and
// the flush and mark around every write that keep Cairo's own view of the
// surface right.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "cg/pixel_box_internal.h"
#include "handles/cairo_handles.h"

struct CGContext;

namespace cg {

struct Rgba;

// The pixels of a context's surface, found with the context and again when
// its surface changes (an image surface keeps its pixels, size and format
// for life). No pixels for surfaces that are not ARGB32 images.
struct SurfacePixels {
  std::uint32_t* data = nullptr;
  int stride = 0;  // in pixels
  PixelBox bounds;
};

SurfacePixels PixelsOf(cairo_surface_t* surface);

// The pixels of the surface of `c`, when it is an ARGB32 image surface in a
// good state with no device offset (the only surfaces written directly);
// null otherwise.
const SurfacePixels* WritableSurface(CGContext* c);

// The pixels of `target` as a pixman image, for a composite straight onto
// them; null when pixman cannot make one.
PixmanImage PixmanImageOf(const SurfacePixels& target);

// The premultiplied ARGB32 pixel Cairo paints for `color`.
std::uint32_t PixelFor(const Rgba& color);

// Around a direct write of `box`: Cairo's pending drawing is flushed
// before, and the box marked as changed behind its back after.
void BeginDirectWrite(CGContext* c);
void EndDirectWrite(CGContext* c, const PixelBox& box);

}  // namespace cg
