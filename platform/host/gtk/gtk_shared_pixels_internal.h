// Pixels put on an X window from memory the program shares with the X
// server (MIT-SHM): the server reads each box straight from the segment,
// one request a box, and nothing goes through the connection but the
// request. The segment is of a fixed size, whatever the window's.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <cairo.h>
#include <gdk/gdk.h>

#include <cstddef>

#include "host/host.h"

namespace host::gtk {

class SharedPixels {
 public:
  // The segment's size in pixels: 128 KB. A frame in play puts a few
  // thousand pixels (the ball's boxes and the clock's), so the server is
  // waited for about once a second, and the program's memory grows by no
  // more than this; a window repainted whole goes in bands of rows, with a
  // wait between bands.
  static constexpr std::size_t kPixels = 32 * 1024;

  SharedPixels() = default;
  ~SharedPixels() { release(); }
  SharedPixels(const SharedPixels&) = delete;
  SharedPixels& operator=(const SharedPixels&) = delete;

  // Whether the server of `display` can read a segment of this process:
  // it has MIT-SHM and the connection is a local socket, not the network.
  static bool Offered(Display* display);

  // Puts `boxes` (surface pixels) of the image surface `surface` (RGB24 or
  // ARGB32, whose pixels with alpha are shown over white) at (dx, dy) plus
  // each box's place into `drawable`, of `depth` 24 or 32 in 32-bit
  // TrueColor pixels, with one request a box. The first put attaches the
  // segment; where the server refuses it (BadAccess from a server in
  // another container, which sees other segments) it returns false with
  // nothing put, reports no X error, and refuses every later put.
  bool put(GdkDisplay* gdk_display, Drawable drawable, GC gc, int depth, cairo_surface_t* surface,
           const PixelRegion& boxes, int dx, int dy);

  // Detaches the segment from the server and from the program.
  void release();
  bool attached() const { return segment_.shmaddr != nullptr; }

 private:
  bool attach(GdkDisplay* gdk_display);

  Display* display_ = nullptr;
  XShmSegmentInfo segment_{};
  // Pixels of the segment written since the server last caught up with
  // the requests that read it; they are not written again until it has.
  std::size_t used_ = 0;
  bool refused_ = false;
};

}  // namespace host::gtk
