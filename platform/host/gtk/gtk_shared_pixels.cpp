#include "host/gtk/gtk_shared_pixels_internal.h"

#include <gdk/gdkx.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstdint>

#include "host/gtk/gtk_direct_paint_internal.h"

namespace host::gtk {

bool SharedPixels::Offered(Display* display) {
  if (!XShmQueryExtension(display)) return false;
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (getsockname(ConnectionNumber(display), reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    return false;
  }
  return address.ss_family == AF_UNIX;
}

bool SharedPixels::attach(GdkDisplay* gdk_display) {
  Display* display = GDK_DISPLAY_XDISPLAY(gdk_display);
  const int id = shmget(IPC_PRIVATE, kPixels * 4, IPC_CREAT | 0600);
  if (id < 0) return false;
  void* address = shmat(id, nullptr, 0);
  if (address == reinterpret_cast<void*>(-1)) {
    shmctl(id, IPC_RMID, nullptr);
    return false;
  }
  segment_.shmid = id;
  segment_.shmaddr = static_cast<char*>(address);
  segment_.readOnly = True;
  // A refusal comes back as an X error, which GDK would otherwise report;
  // the round trip also tells the segment is the server's before it is
  // marked for removal, so that it goes with the last of the two to let go
  // of it, however the program ends.
  gdk_x11_display_error_trap_push(gdk_display);
  XShmAttach(display, &segment_);
  XSync(display, False);
  const int error = gdk_x11_display_error_trap_pop(gdk_display);
  shmctl(id, IPC_RMID, nullptr);
  if (error) {
    shmdt(segment_.shmaddr);
    segment_ = {};
    return false;
  }
  display_ = display;
  used_ = 0;
  return true;
}

void SharedPixels::release() {
  if (!attached()) return;
  // The server keeps its own mapping until it has read what it was asked
  // to; the segment is freed when both have let go.
  XShmDetach(display_, &segment_);
  XFlush(display_);
  shmdt(segment_.shmaddr);
  segment_ = {};
  display_ = nullptr;
  used_ = 0;
}

bool SharedPixels::put(GdkDisplay* gdk_display, Drawable drawable, GC gc, int depth,
                       cairo_surface_t* surface, const PixelRegion& boxes, int dx, int dy) {
  if (refused_) return false;
  if (!attached() && !attach(gdk_display)) {
    refused_ = true;
    return false;
  }
  const bool alpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  auto* segment = reinterpret_cast<std::uint32_t*>(segment_.shmaddr);
  for (const PixelRect& box : boxes) {
    const int width = box.width;
    const int rows = static_cast<int>(std::max<std::size_t>(1, kPixels / width));
    for (int top = box.y; top < box.y + box.height; top += rows) {
      const int band = std::min(rows, box.y + box.height - top);
      const std::size_t pixels = static_cast<std::size_t>(width) * band;
      if (used_ + pixels > kPixels) {
        // The server has read every earlier box once it has answered.
        XSync(display_, False);
        used_ = 0;
      }
      std::uint32_t* out = segment + used_;
      for (int r = 0; r < band; ++r) {
        const auto* in =
            reinterpret_cast<const std::uint32_t*>(data + RowOffset(top + r, stride)) + box.x;
        std::uint32_t* row = out + static_cast<std::size_t>(r) * width;
        // Opaque in both depths: a depth of 32 reads the top byte as alpha.
        if (alpha) {
          // Most pixels of a window are opaque, and stay as they are.
          for (int i = 0; i < width; ++i) {
            row[i] = in[i] >= 0xff000000u ? in[i] : OverWhite(in[i]) | 0xff000000u;
          }
        } else {
          for (int i = 0; i < width; ++i) row[i] = in[i] | 0xff000000u;
        }
      }
      XImage image = ImageOver(reinterpret_cast<unsigned char*>(out), width, band, width * 4, depth);
      image.obdata = reinterpret_cast<char*>(&segment_);
      XShmPutImage(display_, drawable, gc, &image, 0, 0, dx + box.x, dy + top,
                   static_cast<unsigned>(width), static_cast<unsigned>(band), False);
      used_ += pixels;
    }
  }
  return true;
}

}  // namespace host::gtk
