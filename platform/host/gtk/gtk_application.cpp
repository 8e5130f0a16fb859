#include "host/gtk/gtk_application_internal.h"

#include <gtk/gtk.h>

#include <cstdio>

#include "handles/glib_handles.h"

namespace host::gtk {

void apply_application(const Application& application) {
  if (!application.id.empty()) {
    g_set_prgname(application.id.c_str());
    gdk_set_program_class(application.id.c_str());
  }
  if (application.icon_file.empty()) return;
  GError* raw_error = nullptr;
  GObjectHandle<GdkPixbuf> icon(gdk_pixbuf_new_from_file(application.icon_file.c_str(), &raw_error));
  GlibError error(raw_error);
  if (!icon) {
    // The windows keep the icon theme's, found by the application id when
    // the program is installed.
    std::fprintf(stderr, "window icon %s: %s\n", application.icon_file.c_str(), error->message);
    if (!application.id.empty()) gtk_window_set_default_icon_name(application.id.c_str());
    return;
  }
  gtk_window_set_default_icon(icon.get());
}

}  // namespace host::gtk
