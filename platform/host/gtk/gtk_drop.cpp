/*
 * Turns a drop of files on a window into one event on the host's queue. AcceptFileDrops connects
 * the widget's signal to OnDrop, which has PathsFromUriList decode the data and queues the paths.
 * The signal carries only the window's address, so the window must outlive the connection.
 */
#include "host/gtk/gtk_drop_internal.h"

#include <cstdio>

#include "host/gtk/gtk_host_internal.h"
#include "host/gtk/gtk_window_internal.h"
#include "handles/cairo_handles.h"
#include "handles/glib_handles.h"
#include "foundation/plain_text.h"

namespace host::gtk {

namespace {

void OnDrop(GtkWidget*, GdkDragContext*, gint, gint, GtkSelectionData* data, guint, guint,
             gpointer self) {
  auto& window = *static_cast<NativeWindow*>(self);
  const guchar* bytes = gtk_selection_data_get_data(data);
  gint length = gtk_selection_data_get_length(data);
  // GTK gives a negative length for a failed transfer, so this covers that as well as an empty
  // one.
  if (!bytes || length <= 0) return;
  std::vector<std::string> paths =
      PathsFromUriList(std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length)));
  if (paths.empty()) return;
  InputEvent e;
  e.kind = EventKind::kOpenFiles;
  e.window = window.id();
  e.paths = std::move(paths);
  window.host().queue(std::move(e));
}

}  // namespace

std::vector<std::string> PathsFromUriList(const std::string& uri_list) {
  std::vector<std::string> paths;
  const GlibStrings uris(g_uri_list_extract_uris(uri_list.c_str()));
  for (gchar** u = uris.get(); u && *u; ++u) {
    if (const GlibString path{g_filename_from_uri(*u, nullptr, nullptr)}) {
      paths.emplace_back(path.get());
    } else {
      std::fprintf(stderr, "dropped %s is not a local file; ignored\n", PlainText(*u).c_str());
    }
  }
  return paths;
}

void AcceptFileDrops(NativeWindow& window, GtkWidget* widget) {
  static GtkTargetEntry kUriList = {const_cast<gchar*>("text/uri-list"), 0, 0};
  // With these defaults GTK checks the target, requests the data and finishes the drag itself, so
  // OnDrop makes no gtk_drag_finish call.
  gtk_drag_dest_set(widget, GTK_DEST_DEFAULT_ALL, &kUriList, 1, GDK_ACTION_COPY);
  g_signal_connect(widget, "drag-data-received", G_CALLBACK(OnDrop), &window);
}

}  // namespace host::gtk
