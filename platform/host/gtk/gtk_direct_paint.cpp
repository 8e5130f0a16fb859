#include "host/gtk/gtk_direct_paint_internal.h"

#include <cairo-xlib.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "host/gtk/gtk_changed_area_internal.h"

namespace host::gtk {

namespace {

// The most pixels sent in one piece: 256 KB of them, about a third of a
// 512 × 342 window. Cairo sends each paint to the X server through a
// shared-memory segment as big as what it paints, and keeps that segment,
// so a window once made very large would otherwise keep a segment of its
// largest size for good.
constexpr double kBandPixels = 256.0 * 256.0;

// The pixels of `surface` (opaque, 32 bits each) under the user-space box
// [x0, x1) × [y0, y1), as a surface with alpha at the same place and
// scale. Cairo turns OVER with an opaque source into SOURCE, so only a
// copy whose format has alpha is painted the way that works on every
// visual. Null when the box holds no pixels or no memory is left.
CairoSurface WithAlpha(cairo_surface_t* surface, double x0, double y0, double x1, double y1,
                       double& at_x, double& at_y) {
  double sx = 1, sy = 1;
  cairo_surface_get_device_scale(surface, &sx, &sy);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int px0 = static_cast<int>(std::clamp(std::floor(x0 * sx), 0.0, double(width)));
  const int py0 = static_cast<int>(std::clamp(std::floor(y0 * sy), 0.0, double(height)));
  const int px1 = static_cast<int>(std::clamp(std::ceil(x1 * sx), 0.0, double(width)));
  const int py1 = static_cast<int>(std::clamp(std::ceil(y1 * sy), 0.0, double(height)));
  if (px1 <= px0 || py1 <= py0) return CairoSurface();
  CairoSurface copy(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, px1 - px0, py1 - py0));
  if (cairo_surface_status(copy.get()) != CAIRO_STATUS_SUCCESS) return CairoSurface();
  const unsigned char* from = cairo_image_surface_get_data(surface);
  const int from_stride = cairo_image_surface_get_stride(surface);
  unsigned char* to = cairo_image_surface_get_data(copy.get());
  const int to_stride = cairo_image_surface_get_stride(copy.get());
  for (int y = py0; y < py1; ++y) {
    const auto* in =
        reinterpret_cast<const std::uint32_t*>(from + RowOffset(y, from_stride)) + px0;
    auto* out = reinterpret_cast<std::uint32_t*>(to + RowOffset(y - py0, to_stride));
    // The byte above the colour is unused in an opaque surface.
    for (int x = 0; x < px1 - px0; ++x) out[x] = in[x] | 0xff000000u;
  }
  cairo_surface_mark_dirty(copy.get());
  cairo_surface_set_device_scale(copy.get(), sx, sy);
  at_x = px0 / sx;
  at_y = py0 / sy;
  return copy;
}

}  // namespace

PaintWay PaintWayFor(GdkVisual* visual) {
  if (!visual || gdk_visual_get_visual_type(visual) != GDK_VISUAL_TRUE_COLOR) {
    return PaintWay::kOverWithAlpha;
  }
  const int depth = gdk_visual_get_depth(visual);
  return depth == 24 || depth == 32 ? PaintWay::kReplace : PaintWay::kOverWithAlpha;
}

bool GtkDrawsOn(GdkVisual* visual) {
  return !visual || gdk_visual_get_visual_type(visual) == GDK_VISUAL_TRUE_COLOR;
}

void PaintContent(cairo_t* cr, cairo_surface_t* surface, double x0, double y0, double x1,
                  double y1, PaintWay way) {
  // Before the first present the content shows white, as a new window's
  // background does, and white shows through where the surface is not
  // opaque. A surface without alpha simply replaces what is there, where
  // the visual lets it.
  const bool opaque = surface && cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE &&
                      cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24;
  if (!opaque) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
  }
  if (!surface) return;
  cairo_surface_flush(surface);
  const bool copied = opaque && way == PaintWay::kOverWithAlpha;
  if (opaque && !copied) cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, surface, 0, 0);
  double sx = 1, sy = 1;
  cairo_surface_get_device_scale(cairo_get_target(cr), &sx, &sy);
  const double row_pixels = std::max(1.0, (x1 - x0) * sx) * sy;
  const double band = std::max(1.0, std::floor(kBandPixels / row_pixels));
  for (double y = y0; y < y1; y += band) {
    const double y_end = std::min(y + band, y1);
    cairo_save(cr);
    cairo_rectangle(cr, x0, y, x1 - x0, y_end - y);
    cairo_clip(cr);
    if (copied) {
      double at_x = 0, at_y = 0;
      const CairoSurface band_pixels = WithAlpha(surface, x0, y, x1, y_end, at_x, at_y);
      if (band_pixels) {
        cairo_set_source_surface(cr, band_pixels.get(), at_x, at_y);
        cairo_paint(cr);
      }
    } else {
      cairo_paint(cr);
    }
    cairo_restore(cr);
  }
}

bool DirectPaint::paint(GtkWidget* area, cairo_surface_t* surface, const PixelRegion& boxes) {
  GdkWindow* window = gtk_widget_get_window(area);
  if (!window || !GDK_IS_X11_WINDOW(window) || !gtk_widget_get_mapped(area) ||
      !gdk_window_is_viewable(window)) {
    return false;
  }
  // The area's own window is most likely drawn by GDK inside a native one;
  // its place there is known without asking the server.
  int x = 0, y = 0;
  GdkWindow* native = window;
  while (!gdk_window_has_native(native)) {
    double px = 0, py = 0;
    gdk_window_coords_to_parent(native, x, y, &px, &py);
    x = static_cast<int>(px);
    y = static_cast<int>(py);
    native = gdk_window_get_parent(native);
    if (!native) return false;
  }
  const int scale = gdk_window_get_scale_factor(native);
  const int width = gdk_window_get_width(native) * scale;
  const int height = gdk_window_get_height(native) * scale;
  const unsigned long xid = GDK_WINDOW_XID(native);
  if (!target_ || xid != xid_) {
    GdkVisual* visual = gdk_window_get_visual(native);
    target_.reset(cairo_xlib_surface_create(GDK_WINDOW_XDISPLAY(native), xid,
                                            GDK_VISUAL_XVISUAL(visual), width, height));
    xid_ = xid;
    way_ = PaintWayFor(visual);
  } else if (cairo_xlib_surface_get_width(target_.get()) != width ||
             cairo_xlib_surface_get_height(target_.get()) != height) {
    cairo_xlib_surface_set_size(target_.get(), width, height);
  }
  cairo_surface_set_device_scale(target_.get(), scale, scale);

  double sx = 1, sy = 1;
  cairo_surface_get_device_scale(surface, &sx, &sy);
  const CairoContext cr(cairo_create(target_.get()));
  cairo_translate(cr.get(), x, y);
  for (const PixelRect& box : boxes) {
    cairo_rectangle(cr.get(), box.x / sx, box.y / sy, box.width / sx, box.height / sy);
  }
  cairo_clip(cr.get());
  double x0, y0, x1, y1;
  cairo_clip_extents(cr.get(), &x0, &y0, &x1, &y1);
  PaintContent(cr.get(), surface, x0, y0, x1, y1, way_);
  cairo_surface_flush(target_.get());
  XFlush(GDK_WINDOW_XDISPLAY(native));
  return cairo_status(cr.get()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace host::gtk
