#include "host/gtk/gtk_direct_paint_internal.h"

#include <cairo-xlib.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <cmath>

namespace host::gtk {

namespace {

// The most pixels sent in one piece: 256 KB of them, about a third of a
// 512 × 342 window. Cairo sends each paint to the X server through a
// shared-memory segment as big as what it paints, and keeps that segment,
// so a window once made very large would otherwise keep a segment of its
// largest size for good.
constexpr double kBandPixels = 256.0 * 256.0;

}  // namespace

void PaintContent(cairo_t* cr, cairo_surface_t* surface, double x0, double y0, double x1,
                  double y1) {
  // Before the first present the content shows white, as a new window's
  // background does, and white shows through where the surface is not
  // opaque. A surface without alpha simply replaces what is there.
  const bool opaque = surface && cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE &&
                      cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24;
  if (!opaque) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
  }
  if (!surface) return;
  cairo_surface_flush(surface);
  if (opaque) cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, surface, 0, 0);
  double sx = 1, sy = 1;
  cairo_surface_get_device_scale(cairo_get_target(cr), &sx, &sy);
  const double row_pixels = std::max(1.0, (x1 - x0) * sx) * sy;
  const double band = std::max(1.0, std::floor(kBandPixels / row_pixels));
  for (double y = y0; y < y1; y += band) {
    cairo_save(cr);
    cairo_rectangle(cr, x0, y, x1 - x0, std::min(band, y1 - y));
    cairo_clip(cr);
    cairo_paint(cr);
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
    target_.reset(cairo_xlib_surface_create(GDK_WINDOW_XDISPLAY(native), xid,
                                            GDK_VISUAL_XVISUAL(gdk_window_get_visual(native)),
                                            width, height));
    xid_ = xid;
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
  PaintContent(cr.get(), surface, x0, y0, x1, y1);
  cairo_surface_flush(target_.get());
  XFlush(GDK_WINDOW_XDISPLAY(native));
  return cairo_status(cr.get()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace host::gtk
