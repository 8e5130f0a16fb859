// The yardstick for the game's start-up and memory: the least a GTK 3
// program does to show a window of the game's size: a drawing area painted
// white with the one black line that first-frame-probe looks for, as in the
// game's frame (the strip's line under the field). It runs until it is
// killed or its window is closed.
#include <gtk/gtk.h>

namespace {

gboolean Draw(GtkWidget*, cairo_t* cr, gpointer) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_rectangle(cr, 0, 320, 512, 2);
  cairo_fill(cr);
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "minimal-gtk");
  GtkWidget* area = gtk_drawing_area_new();
  gtk_widget_set_size_request(area, 512, 342);
  g_signal_connect(area, "draw", G_CALLBACK(Draw), nullptr);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  gtk_container_add(GTK_CONTAINER(window), area);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
