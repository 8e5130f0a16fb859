// A cairo image surface bound as Pintra's current port the way a window's
// redraw binds its view: a flipped context over the surface is made the
// current graphics context, a view of the surface's size is bound with
// SetPort, and the current context is cleared again, as after a redraw.
// Header-only, so that the draw tests, the draw benchmarks and the gallery
// tool use it without more to link than the drawing layer.
#pragma once

#include <cairo.h>

#include <utility>

#include "appkit/view.h"
#include "cg/cg_cairo_context.h"
#include "cg/cg_handles.h"
#include "cg/ns_graphics_context.h"
#include "draw/pintra.h"
#include "foundation/ref.h"
#include "handles/cairo_handles.h"

class PintraView {
 public:
  // Takes `surface`, prepared (filled, cleared) as the caller wants it.
  explicit PintraView(CairoSurface surface)
      : surface_(std::move(surface)),
        context_(CGCairoContextCreate(surface_.get(), width(surface_), height(surface_), true)),
        view_(make<NSView>(NSMakeRect(0, 0, width(surface_), height(surface_)))) {
    bind();
  }
  ~PintraView() {
    // The port holds on to its last context; binding again while no
    // context is current lets this context go with the view.
    SetPort(view_.get());
  }
  PintraView(const PintraView&) = delete;
  PintraView& operator=(const PintraView&) = delete;

  // Binds the view again, as at the start of a redraw: the font is
  // selected afresh, so a change of font or style takes effect.
  void bind() {
    NSGraphicsContext graphics(context_.get(), true);
    NSGraphicsContext::setCurrentContext(&graphics);
    SetPort(view_.get());
    NSGraphicsContext::setCurrentContext(nullptr);
  }

  cairo_surface_t* surface() const { return surface_.get(); }
  CGContextRef context() const { return context_.get(); }
  NSView* view() const { return view_.get(); }

 private:
  static CGFloat width(const CairoSurface& s) {
    return static_cast<CGFloat>(cairo_image_surface_get_width(s.get()));
  }
  static CGFloat height(const CairoSurface& s) {
    return static_cast<CGFloat>(cairo_image_surface_get_height(s.get()));
  }

  // Given back in the reverse order: the view, the context, then the surface.
  CairoSurface surface_;
  cg::ContextHandle context_;
  Ref<NSView> view_;
};
