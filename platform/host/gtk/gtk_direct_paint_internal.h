// Painting a window's new pixels straight to its X window, without a round
// of GTK's drawing. A window that changes a little every frame would
// otherwise have GTK invalidate, lay out the paint, double-buffer and copy
// the box each time, and ask the server about the window manager's hints:
// more work than the few pixels themselves. Exposes still go through GTK.
#pragma once

#include <X11/Xlib.h>
#include <cairo.h>
#include <gtk/gtk.h>

#include <cstddef>
#include <cstdint>

#include "handles/cairo_handles.h"
#include "host/gtk/gtk_shared_pixels_internal.h"
#include "host/host.h"

namespace host::gtk {

// Where row `y` of a surface with rows `stride` bytes apart starts. A
// window of 32767 × 32767 pixels has rows 128 K bytes apart and so rows
// beyond 2 GB from its first: the offset is never an int.
std::size_t RowOffset(int y, int stride);

// A premultiplied pixel painted OVER white: each channel plus the white
// that shows through, 255 - alpha, at most 255. The white's share is exact
// in 8 bits, so this is the pixel Cairo's paint on white leaves.
std::uint32_t OverWhite(std::uint32_t pixel);

// An image of 32-bit TrueColor pixels (red in bits 16 to 23, green in 8 to
// 15, blue in 0 to 7) of `depth` 24 or 32, in the machine's byte order,
// over memory that stays the caller's.
XImage ImageOver(unsigned char* pixels, int width, int height, int stride, int depth);

// Whether a drawable of `visual` and `depth` takes such pixels as they are,
// from a shared segment: TrueColor of depth 24 or 32 in 32 bits a pixel.
bool TakesSharedPixels(Display* display, Visual* visual, int depth);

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
// the pixels go as plain image requests (through `gc`, or one made for the
// paint), with no shared-memory segment; elsewhere Cairo paints them, in
// bands of a bounded size.
void PaintContent(cairo_t* cr, cairo_surface_t* surface, double x0, double y0, double x1,
                  double y1, PaintWay way = PaintWay::kReplace, GC gc = nullptr);

class DirectPaint {
 public:
  DirectPaint() = default;
  ~DirectPaint() { forget(); }
  DirectPaint(const DirectPaint&) = delete;
  DirectPaint& operator=(const DirectPaint&) = delete;

  // Paints `boxes` (surface pixels) of `surface` into the X window that
  // shows `area`, if it is on an X server and can be painted now (realized
  // and viewable). Returns false when it could not, and GTK must. Where the
  // server reads this program's shared memory and the window's visual
  // takes the surface's pixels, each box goes from a shared segment with
  // one request; elsewhere as PaintContent paints.
  bool paint(GtkWidget* area, cairo_surface_t* surface, const PixelRegion& boxes);
  // Lets go of the X window and of what was kept for it (its graphics
  // context, its Cairo surface, the shared segment), before it goes away.
  void forget();

 private:
  bool put_shared(GdkDisplay* gdk_display, cairo_surface_t* surface, const PixelRegion& boxes,
                  int dx, int dy, int scale);

  CairoSurface target_;  // the native window's own surface, kept between frames
  unsigned long xid_ = 0;
  Display* display_ = nullptr;
  GC gc_ = nullptr;  // the window's, kept between frames
  int depth_ = 0;
  bool shares_ = false;  // whether the boxes go through shared_
  SharedPixels shared_;
  PaintWay way_ = PaintWay::kReplace;  // for the window's visual
};

}  // namespace host::gtk
