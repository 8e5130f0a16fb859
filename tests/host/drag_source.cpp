// A drag source for the drop tests: a small window at X Y offering the
// given URIs as text/uri-list when it is dragged from. Ends when the drag
// does, or after ten seconds.
#include <gtk/gtk.h>

#include <cstdlib>
#include <vector>

namespace {

std::vector<gchar*> g_uris;

void OnGet(GtkWidget*, GdkDragContext*, GtkSelectionData* data, guint, guint, gpointer) {
  gtk_selection_data_set_uris(data, g_uris.data());
}

void OnEnd(GtkWidget*, GdkDragContext*, gpointer) { gtk_main_quit(); }

gboolean GiveUp(gpointer) {
  gtk_main_quit();
  return G_SOURCE_REMOVE;
}

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  if (argc < 4) return 2;
  for (int i = 3; i < argc; ++i) g_uris.push_back(argv[i]);
  g_uris.push_back(nullptr);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "drag-source");
  gtk_window_set_default_size(GTK_WINDOW(window), 60, 60);
  gtk_window_move(GTK_WINDOW(window), std::atoi(argv[1]), std::atoi(argv[2]));
  GtkWidget* area = gtk_event_box_new();
  gtk_container_add(GTK_CONTAINER(window), area);
  GtkTargetEntry target = {const_cast<gchar*>("text/uri-list"), 0, 0};
  gtk_drag_source_set(area, GDK_BUTTON1_MASK, &target, 1, GDK_ACTION_COPY);
  g_signal_connect(area, "drag-data-get", G_CALLBACK(OnGet), nullptr);
  g_signal_connect(area, "drag-end", G_CALLBACK(OnEnd), nullptr);
  g_timeout_add(10'000, GiveUp, nullptr);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
