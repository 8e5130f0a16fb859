/*
 * Builds a tree of GTK menus from the menu model and routes the chosen items to one callback.
 * build_item and build_menu call each other down the submenus, sharing the callback through a
 * counted pointer. Each item that can be chosen holds a reference to it, so the callback lives
 * until the last such item is gone, and the caller need not keep it.
 */
#include "host/gtk/gtk_menu_bar_internal.h"

#include <memory>

namespace host::gtk {

namespace {

using Chooser = std::function<void(int)>;

// Owned by the item's signal connection, which deletes it through free_choice when the connection
// ends.
struct ItemChoice {
  std::shared_ptr<Chooser> chosen;
  int id;
};

void on_activate(GtkMenuItem*, gpointer data) {
  auto* choice = static_cast<ItemChoice*>(data);
  (*choice->chosen)(choice->id);
}

void free_choice(gpointer data, GClosure*) { delete static_cast<ItemChoice*>(data); }

GtkWidget* build_menu(const std::vector<MenuEntry>& entries, const std::shared_ptr<Chooser>& chosen);

// The title comes separately from `e` because the bar may replace an empty one.
GtkWidget* build_item(const MenuEntry& e, const std::string& title,
                      const std::shared_ptr<Chooser>& chosen) {
  if (e.separator) return gtk_separator_menu_item_new();
  GtkWidget* item = gtk_menu_item_new_with_label(title.c_str());
  guint keyval = 0;
  GdkModifierType mods{};
  if (shortcut_accel(e.key, e.modifiers, keyval, mods)) {
    GtkWidget* label = gtk_bin_get_child(GTK_BIN(item));
    if (GTK_IS_ACCEL_LABEL(label)) gtk_accel_label_set_accel(GTK_ACCEL_LABEL(label), keyval, mods);
  }
  // An item with a submenu gets no activate handler, so opening it reports no id.
  if (e.submenu) {
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(item), build_menu(e.items, chosen));
    gtk_widget_set_sensitive(item, e.enabled && !e.items.empty());
  } else {
    gtk_widget_set_sensitive(item, e.enabled);
    g_signal_connect_data(item, "activate", G_CALLBACK(on_activate), new ItemChoice{chosen, e.id},
                          free_choice, GConnectFlags(0));
  }
  return item;
}

GtkWidget* build_menu(const std::vector<MenuEntry>& entries, const std::shared_ptr<Chooser>& chosen) {
  GtkWidget* menu = gtk_menu_new();
  for (const MenuEntry& e : entries) {
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), build_item(e, e.title, chosen));
  }
  return menu;
}

}  // namespace

bool shortcut_accel(const std::string& key, unsigned modifiers, guint& keyval,
                    GdkModifierType& mods) {
  if (key.empty() || !g_utf8_validate(key.c_str(), -1, nullptr)) return false;
  // Only the first character counts: "Q" with kCtrl gives the key q and GDK_CONTROL_MASK.
  gunichar c = g_utf8_get_char(key.c_str());
  // Letters are shown as their keys, which GTK labels in upper case.
  keyval = gdk_unicode_to_keyval(g_unichar_tolower(c));
  // Control characters are refused even where GDK has a keyval for them. By now `keyval` has been
  // written, so callers must go by the result.
  if (c < 0x20 || c == 0x7f || keyval == 0) return false;
  unsigned m = 0;
  if (modifiers & kCtrl) m |= GDK_CONTROL_MASK;
  if (modifiers & kAlt) m |= GDK_MOD1_MASK;
  if (modifiers & kSuper) m |= GDK_SUPER_MASK;
  if (modifiers & kShift) m |= GDK_SHIFT_MASK;
  mods = static_cast<GdkModifierType>(m);
  return true;
}

GtkWidget* build_menu_bar(const MenuModel& model, std::function<void(int)> chosen) {
  auto shared = std::make_shared<Chooser>(std::move(chosen));
  GtkWidget* bar = gtk_menu_bar_new();
  bool first = true;
  for (const MenuEntry& e : model.menus) {
    // With the application name "Notes", an empty first title reads "Notes"; an empty title
    // further along stays empty.
    std::string title = (first && e.title.empty()) ? model.application_name : e.title;
    gtk_menu_shell_append(GTK_MENU_SHELL(bar), build_item(e, title, shared));
    first = false;
  }
  return bar;
}

bool opens_menu_bar(GtkWidget* window, const GdkEventKey* key) {
  gchar* accel = nullptr;
  g_object_get(gtk_widget_get_settings(window), "gtk-menu-bar-accel", &accel, nullptr);
  guint keyval = 0;
  GdkModifierType mods{};
  if (accel) gtk_accelerator_parse(accel, &keyval, &mods);
  g_free(accel);
  // Leaves out the lock keys: F10 with Caps Lock on still matches a plain F10 setting, while
  // Shift+F10 does not. If the setting is empty or cannot be parsed, keyval is 0 and no key
  // matches.
  const guint relevant = gtk_accelerator_get_default_mod_mask();
  return keyval != 0 && gdk_keyval_to_lower(key->keyval) == gdk_keyval_to_lower(keyval) &&
         (key->state & relevant) == (mods & relevant);
}

}  // namespace host::gtk
