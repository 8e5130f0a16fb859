// Painting a window's new pixels straight to its X window, without a round
// of GTK's drawing. A window that changes a little every frame would
// otherwise have GTK invalidate, lay out the paint, double-buffer and copy
// the box each time, and ask the server about the window manager's hints:
// more work than the few pixels themselves. Exposes still go through GTK.
#pragma once

#include <cairo.h>
#include <gtk/gtk.h>

#include <cstddef>

#include "handles/cairo_handles.h"
#include "host/host.h"

namespace host::gtk {

// Where row `y` of a surface with rows `stride` bytes apart starts. A
// window of 32767 × 32767 pixels has rows 128 K bytes apart and so rows
// beyond 2 GB from its first: the offset is never an int.
std::size_t RowOffset(int y, int stride);

// The boxes of `region` that hold pixels of the image surface `surface`,
// each cut to the surface; none that are empty.
PixelRegion BoxesWithin(const PixelRegion& region, cairo_surface_t* surface);

// How pixels can reach a window of a given visual. Cairo's Xlib backend
// paints an opaque surface with SOURCE right only on TrueColor visuals of
// 24 or 32 bits; elsewhere (8-bit PseudoColor, 16-bit TrueColor) it puts
// nothing there, or black, while a surface with alpha composited OVER is
// converted pixel by pixel and comes out right.
enum class PaintWay {
  kReplace,       // an opaque surface simply replaces what is there
  kOverWithAlpha  // every surface is painted as one with alpha, OVER
};
PaintWay PaintWayFor(GdkVisual* visual);

// Whether GTK's own drawing shows on a window of `visual`: only TrueColor.
// On any other visual everything GTK paints comes out black, so the
// content is painted directly after each of its paints instead.
bool GtkDrawsOn(GdkVisual* visual);

// Paints `area`'s content the way its draw handler does (white, then the
// surface over it). On an X drawable that keeps the surface's pixel layout
// the pixels go as plain image requests, with no shared-memory segment;
// elsewhere Cairo paints them, in bands of a bounded size.
void PaintContent(cairo_t* cr, cairo_surface_t* surface, double x0, double y0, double x1,
                  double y1, PaintWay way = PaintWay::kReplace);

class DirectPaint {
 public:
  // Paints `boxes` (surface pixels) of `surface` into the X window that
  // shows `area`, if it is on an X server and can be painted now (realized
  // and viewable). Returns false when it could not, and GTK must.
  bool paint(GtkWidget* area, cairo_surface_t* surface, const PixelRegion& boxes);
  // Lets go of the X window, before it goes away.
  void forget() { target_.reset(); xid_ = 0; }

 private:
  CairoSurface target_;  // the native window's own surface, kept between frames
  unsigned long xid_ = 0;
  PaintWay way_ = PaintWay::kReplace;  // for target_'s visual
};

}  // namespace host::gtk
