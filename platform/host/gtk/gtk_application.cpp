#include "host/gtk/gtk_application_internal.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <vector>

#include "decoders/image_decoders.h"
#include "foundation/file_contents.h"
#include "foundation/plain_text.h"

namespace host::gtk {

namespace {

// Cairo's premultiplied ARGB32 as the straight RGBA bytes a pixbuf holds.
GObjectHandle<GdkPixbuf> PixbufFromSurface(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int from_stride = cairo_image_surface_get_stride(surface);
  const std::uint8_t* from = cairo_image_surface_get_data(surface);
  GObjectHandle<GdkPixbuf> pixbuf(gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, width, height));
  if (!pixbuf) return pixbuf;
  const int to_stride = gdk_pixbuf_get_rowstride(pixbuf.get());
  guchar* to = gdk_pixbuf_get_pixels(pixbuf.get());
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* in = from + static_cast<std::ptrdiff_t>(y) * from_stride;
    guchar* out = to + static_cast<std::ptrdiff_t>(y) * to_stride;
    for (int x = 0; x < width; ++x, in += 4, out += 4) {
      const unsigned a = in[decoders::kAlphaByte];
      auto straight = [a](unsigned c) -> guchar {
        return a == 0 ? 0 : static_cast<guchar>((c * 255 + a / 2) / a);
      };
      out[0] = straight(in[decoders::kRedByte]);
      out[1] = straight(in[decoders::kGreenByte]);
      out[2] = straight(in[decoders::kBlueByte]);
      out[3] = static_cast<guchar>(a);
    }
  }
  return pixbuf;
}

}  // namespace

WindowIcon LoadWindowIcon(const std::string& path) {
  const FileContents file = ReadFileContents(path, decoders::kMaxIconFileBytes);
  if (!file.ok) return {nullptr, file.problem};
  decoders::DecodedImage decoded =
      decoders::DecodePng(reinterpret_cast<const std::uint8_t*>(file.bytes.data()),
                          file.bytes.size(), decoders::kIconLimits);
  if (!decoded.surface) return {nullptr, std::move(decoded.problem)};
  GObjectHandle<GdkPixbuf> pixbuf = PixbufFromSurface(decoded.surface.get());
  if (!pixbuf) return {nullptr, "no memory for the icon"};
  return {std::move(pixbuf), {}};
}

void ApplyApplication(const Application& application) {
  if (!application.id.empty()) {
    g_set_prgname(application.id.c_str());
    gdk_set_program_class(application.id.c_str());
  }
  if (application.icon_files.empty()) return;
  // Every size the program has, so the window manager picks the one that
  // fits the title bar or the task list instead of scaling one down. A size
  // that is refused is one line and is left out.
  std::vector<WindowIcon> icons;
  for (const std::string& file : application.icon_files) {
    WindowIcon icon = LoadWindowIcon(file);
    if (icon.pixbuf) {
      icons.push_back(std::move(icon));
    } else {
      std::fprintf(stderr, "window icon %s: %s\n", PlainText(file).c_str(), icon.problem.c_str());
    }
  }
  if (icons.empty()) {
    // The windows keep the icon theme's, found by the application id when
    // the program is installed.
    if (!application.id.empty()) gtk_window_set_default_icon_name(application.id.c_str());
    return;
  }
  // GTK takes its own references to the pixbufs of the list.
  GList* list = nullptr;
  for (auto it = icons.rbegin(); it != icons.rend(); ++it) list = g_list_prepend(list, it->pixbuf.get());
  gtk_window_set_default_icon_list(list);
  g_list_free(list);
}

}  // namespace host::gtk
