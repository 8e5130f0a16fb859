#include "host/gtk/gtk_direct_paint_internal.h"

#include <cairo-xlib.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace host::gtk {

namespace {

// The most pixels sent in one piece: 256 KB of them, about a third of a
// 512 × 342 window. Cairo sends each paint to the X server through a
// shared-memory segment as big as what it paints, and keeps that segment,
// so a window once made very large would otherwise keep a segment of its
// largest size for good.
constexpr double kBandPixels = 256.0 * 256.0;

// The most pixels with alpha converted in one piece for a plain image
// request: 64 KB of them, little enough to come from the heap and be used
// again rather than be mapped and given back each time.
constexpr int kConvertedPixels = 16 * 1024;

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

// Whether a drawable of `visual` and `depth` takes an image surface's
// pixels as they are in a plain image request: depth 24 only, since a
// depth of 32 would read the unused top byte of an opaque surface as
// alpha.
bool TakesImagePixels(Display* display, Visual* visual, int depth) {
  return depth == 24 && TakesSharedPixels(display, visual, depth);
}

// Puts `surface`'s pixels under the clip of `cr` straight into the X
// drawable `cr` draws on, as PaintContent's paint would leave them, when
// that drawable takes them as they are. Cairo would send them through a
// shared-memory segment of its own, which it keeps for the display: a pool
// of four times the largest band, a megabyte or more held for good by a
// window that changes a few small boxes a frame. Plain image requests send
// the rows over the connection and keep nothing. False, with nothing done,
// where Cairo must convert or the clip is not whole pixels.
bool PutContent(cairo_t* cr, cairo_surface_t* surface, GC kept_gc) {
  cairo_surface_t* target = cairo_get_target(cr);
  if (!surface || cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_XLIB ||
      cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) {
    return false;
  }
  const cairo_format_t format = cairo_image_surface_get_format(surface);
  if (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32) return false;
  Display* display = cairo_xlib_surface_get_display(target);
  if (!TakesImagePixels(display, cairo_xlib_surface_get_visual(target),
                        cairo_xlib_surface_get_depth(target))) {
    return false;
  }
  // Surface pixels and drawable pixels must be the same size, and the
  // user space only shifted from the drawable's by whole pixels.
  double sx = 1, sy = 1, tx = 1, ty = 1, ox = 0, oy = 0;
  cairo_surface_get_device_scale(surface, &sx, &sy);
  cairo_surface_get_device_scale(target, &tx, &ty);
  cairo_surface_get_device_offset(target, &ox, &oy);
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  if (sx != tx || sy != ty || m.xx != 1 || m.yy != 1 || m.xy != 0 || m.yx != 0) return false;
  const double shift_x = m.x0 * sx + ox, shift_y = m.y0 * sy + oy;
  if (shift_x != std::floor(shift_x) || shift_y != std::floor(shift_y)) return false;
  const CairoRectangleList clip(cairo_copy_clip_rectangle_list(cr));
  if (clip->status != CAIRO_STATUS_SUCCESS) return false;
  const PixelRect all{0, 0, cairo_image_surface_get_width(surface),
                      cairo_image_surface_get_height(surface)};
  std::vector<PixelRect> boxes;
  for (int i = 0; i < clip->num_rectangles; ++i) {
    const cairo_rectangle_t& r = clip->rectangles[i];
    const double x0 = r.x * sx, y0 = r.y * sy, x1 = (r.x + r.width) * sx,
                 y1 = (r.y + r.height) * sy;
    if (x0 != std::floor(x0) || y0 != std::floor(y0) || x1 != std::floor(x1) ||
        y1 != std::floor(y1)) {
      return false;
    }
    boxes.push_back({static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                     static_cast<int>(y1 - y0)});
  }

  // What Cairo still has to send for the drawable goes first.
  cairo_surface_flush(surface);
  cairo_surface_flush(target);
  const Drawable drawable = cairo_xlib_surface_get_drawable(target);
  GC gc = kept_gc ? kept_gc : XCreateGC(display, drawable, 0, nullptr);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const int dx = static_cast<int>(shift_x), dy = static_cast<int>(shift_y);
  std::vector<std::uint32_t> band_pixels;
  // Outside the surface the content is white, as PaintContent leaves it.
  XSetForeground(display, gc, 0xffffff);
  for (const PixelRect& clipped : boxes) {
    const PixelRect box = Intersect(clipped, all);
    if (box.width != clipped.width || box.height != clipped.height) {
      XFillRectangle(display, drawable, gc, dx + clipped.x, dy + clipped.y,
                     static_cast<unsigned>(clipped.width), static_cast<unsigned>(clipped.height));
    }
    if (box.width <= 0 || box.height <= 0) continue;
    if (format == CAIRO_FORMAT_RGB24) {
      // The surface's own rows, nothing copied on this side; Xlib splits
      // an image too big for one request into several.
      XImage image = ImageOver(data, all.width, all.height, stride, 24);
      if (XInitImage(&image)) {
        XPutImage(display, drawable, gc, &image, box.x, box.y, dx + box.x, dy + box.y,
                  static_cast<unsigned>(box.width), static_cast<unsigned>(box.height));
      }
      continue;
    }
    // Pixels with alpha are shown over white, a band at a time in a buffer
    // of a bounded size.
    const int rows = std::max(1, kConvertedPixels / box.width);
    band_pixels.resize(static_cast<std::size_t>(box.width) * std::min(rows, box.height));
    for (int top = box.y; top < box.y + box.height; top += rows) {
      const int band = std::min(rows, box.y + box.height - top);
      for (int r = 0; r < band; ++r) {
        const auto* in =
            reinterpret_cast<const std::uint32_t*>(data + RowOffset(top + r, stride)) + box.x;
        std::uint32_t* out = &band_pixels[static_cast<std::size_t>(r) * box.width];
        for (int i = 0; i < box.width; ++i) out[i] = OverWhite(in[i]);
      }
      XImage image = ImageOver(reinterpret_cast<unsigned char*>(band_pixels.data()), box.width,
                               band, box.width * 4, 24);
      if (XInitImage(&image)) {
        XPutImage(display, drawable, gc, &image, 0, 0, dx + box.x, dy + top,
                  static_cast<unsigned>(box.width), static_cast<unsigned>(band));
      }
    }
  }
  if (gc != kept_gc) XFreeGC(display, gc);
  cairo_surface_mark_dirty(target);
  return true;
}

}  // namespace

std::uint32_t OverWhite(std::uint32_t pixel) {
  const std::uint32_t shows = 0xffu - (pixel >> 24);
  std::uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    out |= std::min(0xffu, (pixel >> shift & 0xffu) + shows) << shift;
  }
  return out;
}

XImage ImageOver(unsigned char* pixels, int width, int height, int stride, int depth) {
  XImage image{};
  image.width = width;
  image.height = height;
  image.format = ZPixmap;
  image.data = reinterpret_cast<char*>(pixels);
  image.byte_order = G_BYTE_ORDER == G_LITTLE_ENDIAN ? LSBFirst : MSBFirst;
  image.bitmap_unit = 32;
  image.bitmap_bit_order = image.byte_order;
  image.bitmap_pad = 32;
  image.depth = depth;
  image.bytes_per_line = stride;
  image.bits_per_pixel = 32;
  image.red_mask = 0xff0000;
  image.green_mask = 0xff00;
  image.blue_mask = 0xff;
  return image;
}

bool TakesSharedPixels(Display* display, Visual* visual, int depth) {
  if (!visual || (depth != 24 && depth != 32) || visual->c_class != TrueColor ||
      visual->red_mask != 0xff0000 || visual->green_mask != 0xff00 || visual->blue_mask != 0xff) {
    return false;
  }
  int count = 0;
  const Handle<XPixmapFormatValues, XFree> formats(XListPixmapFormats(display, &count));
  bool takes = false;
  for (int i = 0; i < count; ++i) {
    if (formats.get()[i].depth == depth) takes = formats.get()[i].bits_per_pixel == 32;
  }
  return takes;
}

std::size_t RowOffset(int y, int stride) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
}

PixelRegion BoxesWithin(const PixelRegion& region, cairo_surface_t* surface) {
  const PixelRect all{0, 0, cairo_image_surface_get_width(surface),
                      cairo_image_surface_get_height(surface)};
  PixelRegion boxes;
  for (const PixelRect& box : region) {
    const PixelRect inside = Intersect(box, all);
    if (inside.width > 0 && inside.height > 0) boxes.push_back(inside);
  }
  return boxes;
}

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
                  double y1, PaintWay way, GC gc) {
  // Before the first present the content shows white, as a new window's
  // background does, and white shows through where the surface is not
  // opaque. A surface without alpha simply replaces what is there, where
  // the visual lets it.
  if (PutContent(cr, surface, gc)) return;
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
  Display* display = GDK_WINDOW_XDISPLAY(native);
  if (xid != xid_) {
    forget();
    GdkVisual* visual = gdk_window_get_visual(native);
    xid_ = xid;
    display_ = display;
    way_ = PaintWayFor(visual);
    depth_ = gdk_visual_get_depth(visual);
    shares_ = SharedPixels::Offered(display) &&
              TakesSharedPixels(display, GDK_VISUAL_XVISUAL(visual), depth_);
  }
  if (!gc_) gc_ = XCreateGC(display, xid, 0, nullptr);
  if (shares_ && put_shared(gdk_window_get_display(native), surface, boxes, x * scale, y * scale,
                            scale)) {
    return true;
  }

  if (!target_) {
    target_.reset(cairo_xlib_surface_create(display, xid,
                                            GDK_VISUAL_XVISUAL(gdk_window_get_visual(native)),
                                            width, height));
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
  PaintContent(cr.get(), surface, x0, y0, x1, y1, way_, gc_);
  cairo_surface_flush(target_.get());
  XFlush(display);
  return cairo_status(cr.get()) == CAIRO_STATUS_SUCCESS;
}

bool DirectPaint::put_shared(GdkDisplay* gdk_display, cairo_surface_t* surface,
                             const PixelRegion& boxes, int dx, int dy, int scale) {
  const cairo_format_t format = cairo_image_surface_get_format(surface);
  double sx = 1, sy = 1;
  cairo_surface_get_device_scale(surface, &sx, &sy);
  if ((format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32) || sx != scale ||
      sy != scale) {
    return false;
  }
  // What Cairo still has to send for either goes first.
  cairo_surface_flush(surface);
  if (target_) cairo_surface_flush(target_.get());
  if (!shared_.put(gdk_display, xid_, gc_, depth_, surface, boxes, dx, dy)) {
    shares_ = false;
    return false;
  }
  if (target_) cairo_surface_mark_dirty(target_.get());
  XFlush(display_);
  return true;
}

void DirectPaint::forget() {
  shared_.release();
  target_.reset();
  if (gc_) XFreeGC(display_, gc_);
  gc_ = nullptr;
  xid_ = 0;
  display_ = nullptr;
  shares_ = false;
}

}  // namespace host::gtk
