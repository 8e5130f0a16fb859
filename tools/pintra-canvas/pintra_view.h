// A cairo image surface bound as Pintra's current port the way a window's
// redraw binds its view: a flipped context over the surface is made the
// current graphics context, a view of the surface's size is bound with
// SetPort, and the current context is cleared again, as after a redraw.
// Header-only, so that the draw tests, the draw benchmarks and the gallery
// tool use it without more to link than the drawing layer.
#pragma once

#include <cairo.h>

#include "appkit/view.h"
#include "cg/cg_cairo_context.h"
#include "cg/ns_graphics_context.h"
#include "draw/pintra.h"

class PintraView {
 public:
  // Takes `surface`, prepared (filled, cleared) as the caller wants it.
  explicit PintraView(cairo_surface_t* surface)
      : surface_(surface),
        context_(CGCairoContextCreate(
            surface, static_cast<CGFloat>(cairo_image_surface_get_width(surface)),
            static_cast<CGFloat>(cairo_image_surface_get_height(surface)), true)),
        view_(new NSView(
            NSMakeRect(0, 0, static_cast<CGFloat>(cairo_image_surface_get_width(surface)),
                       static_cast<CGFloat>(cairo_image_surface_get_height(surface))))) {
    Bind();
  }
  ~PintraView() {
    // The port holds on to its last context; binding again while no
    // context is current lets this context go with the view.
    SetPort(view_);
    view_->release();
    CGContextRelease(context_);
    cairo_surface_destroy(surface_);
  }
  PintraView(const PintraView&) = delete;
  PintraView& operator=(const PintraView&) = delete;

  // Binds the view again, as at the start of a redraw: the font is
  // selected afresh, so a change of font or style takes effect.
  void Bind() {
    NSGraphicsContext graphics(context_, true);
    NSGraphicsContext::setCurrentContext(&graphics);
    SetPort(view_);
    NSGraphicsContext::setCurrentContext(nullptr);
  }

  cairo_surface_t* surface() const { return surface_; }
  CGContextRef context() const { return context_; }
  NSView* view() const { return view_; }

 private:
  cairo_surface_t* surface_;
  CGContextRef context_;
  NSView* view_;
};
