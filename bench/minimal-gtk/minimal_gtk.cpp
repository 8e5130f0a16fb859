// The yardstick for the game's start-up and memory: the least a GTK 3
// program does to show a window of the game's size: a drawing area painted
// white with the one black line that first-frame-probe looks for, as in the
// game's frame (the strip's line under the field). It runs until it is
// killed or its window is closed.
//
// Built with MINIMAL_GTK_MENU_BAR it is menu-gtk: the same window under the
// game's application menu, its titles built as C++ strings, so that it also
// carries what every program of this kind carries before it does anything
// of its own: the C++ runtime and the text stack a menu bar's labels need.
#include <gtk/gtk.h>

#ifdef MINIMAL_GTK_MENU_BAR
#include <string>
#include <vector>
#endif

#include "yardstick_scene.h"

namespace {

using namespace yardstick;

gboolean Draw(GtkWidget*, cairo_t* cr, gpointer) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_rectangle(cr, 0, kFieldHeight, kWidth, 2);
  cairo_fill(cr);
  return TRUE;
}

#ifdef MINIMAL_GTK_MENU_BAR
// The game's application menu: its items in order, "-" for a separator and
// "Services" for the empty submenu.
GtkWidget* ApplicationMenuBar() {
  const std::vector<std::string> items = {"About Caromble", "-", "Services", "-", "Hide",
                                          "Hide others", "Show all", "-", "Quit"};
  GtkWidget* menu = gtk_menu_new();
  for (const std::string& title : items) {
    GtkWidget* item = title == "-" ? gtk_separator_menu_item_new()
                                   : gtk_menu_item_new_with_label(title.c_str());
    if (title == "Services") gtk_menu_item_set_submenu(GTK_MENU_ITEM(item), gtk_menu_new());
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
  }
  GtkWidget* top = gtk_menu_item_new_with_label("Caromble");
  gtk_menu_item_set_submenu(GTK_MENU_ITEM(top), menu);
  GtkWidget* bar = gtk_menu_bar_new();
  gtk_menu_shell_append(GTK_MENU_SHELL(bar), top);
  return bar;
}
#endif

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), g_get_prgname());
  GtkWidget* area = gtk_drawing_area_new();
  gtk_widget_set_size_request(area, kWidth, kHeight);
  g_signal_connect(area, "draw", G_CALLBACK(Draw), nullptr);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
#ifdef MINIMAL_GTK_MENU_BAR
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_box_pack_start(GTK_BOX(box), ApplicationMenuBar(), FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(box), area, TRUE, TRUE, 0);
  gtk_container_add(GTK_CONTAINER(window), box);
#else
  gtk_container_add(GTK_CONTAINER(window), area);
#endif
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
