/*
 * Builds GTK menu bars from the menu model and keeps their items' enabled state in step with it.
 * BuildMenuBar goes through the model with BuildItem and BuildMenu, which call each other for
 * nested menus; the items of one bar share one callback. Each bar enters a process-wide list,
 * through which a later change finds item widgets by number. RecordMenuItemEnabled makes the same
 * change in the model, so that a bar built from it afterwards agrees.
 */
#include "host/gtk/gtk_menu_bar_internal.h"

#include <memory>

#include "handles/glib_handles.h"

namespace host::gtk {

namespace {

using Chooser = std::function<void(int)>;

// The list gtk_container_get_children makes: ours, its widgets not.
using ChildList = Handle<GList, g_list_free>;

// Owned by the signal connection and freed with its closure. The shared pointer keeps the callback
// alive for as long as an item can still call it.
struct ItemChoice {
  std::shared_ptr<Chooser> chosen;
  int id;
};

void OnActivate(GtkMenuItem*, gpointer data) {
  auto* choice = static_cast<ItemChoice*>(data);
  (*choice->chosen)(choice->id);
}

void FreeChoice(gpointer data, GClosure*) { delete static_cast<ItemChoice*>(data); }

// The item's number, kept on its widget so that a change of its state can
// find it.
constexpr const char* kItemId = "caromble-menu-item";

// The menu bars that exist now; each leaves the list when it goes.
std::vector<GtkWidget*>& LiveBars() {
  // Allocated once and never deleted, so a bar that goes while static objects are being destroyed
  // still finds a valid list.
  static auto* bars = new std::vector<GtkWidget*>();
  return *bars;
}

// Runs as a weak reference's notice while the bar is being disposed, so the address is only
// compared, not used as a widget.
void ForgetBar(gpointer, GObject* bar) { std::erase(LiveBars(), reinterpret_cast<GtkWidget*>(bar)); }

// False for an item with no submenu at all, so a plain item is not greyed for being empty.
bool EmptySubmenu(GtkWidget* item) {
  GtkWidget* submenu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(item));
  if (!submenu) return false;
  const ChildList children(gtk_container_get_children(GTK_CONTAINER(submenu)));
  return children == nullptr;
}

// Every item widget in `shell` and the menus below it numbered `id`.
void CollectItems(GtkWidget* shell, int id, std::vector<GtkWidget*>& found) {
  const ChildList children(gtk_container_get_children(GTK_CONTAINER(shell)));
  for (GList* l = children.get(); l; l = l->next) {
    auto* item = static_cast<GtkWidget*>(l->data);
    if (!GTK_IS_MENU_ITEM(item)) continue;
    if (GPOINTER_TO_INT(g_object_get_data(G_OBJECT(item), kItemId)) == id) found.push_back(item);
    if (GtkWidget* submenu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(item))) {
      CollectItems(submenu, id, found);
    }
  }
}

// Searches depth first and stops at the first match: of two entries with the same number only the
// first changes, whereas ShowMenuItemEnabled changes each widget that bears it.
bool SetEntryEnabled(std::vector<MenuEntry>& entries, int id, bool enabled) {
  for (MenuEntry& e : entries) {
    if (e.id == id) {
      e.enabled = enabled;
      return true;
    }
    if (SetEntryEnabled(e.items, id, enabled)) return true;
  }
  return false;
}

GtkWidget* BuildMenu(const std::vector<MenuEntry>& entries, const std::shared_ptr<Chooser>& chosen);

GtkWidget* BuildItem(const MenuEntry& e, const std::string& title,
                      const std::shared_ptr<Chooser>& chosen) {
  if (e.separator) return gtk_separator_menu_item_new();
  GtkWidget* item = gtk_menu_item_new_with_label(title.c_str());
  if (e.id != 0) g_object_set_data(G_OBJECT(item), kItemId, GINT_TO_POINTER(e.id));
  guint keyval = 0;
  GdkModifierType mods{};
  if (ShortcutAccel(e.key, e.modifiers, keyval, mods)) {
    GtkWidget* label = gtk_bin_get_child(GTK_BIN(item));
    // This only displays the shortcut. No accelerator group is involved, so the label does not
    // make the keys activate the item.
    if (GTK_IS_ACCEL_LABEL(label)) gtk_accel_label_set_accel(GTK_ACCEL_LABEL(label), keyval, mods);
  }
  if (e.submenu) {
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(item), BuildMenu(e.items, chosen));
    // A menu without entries stays grey even when enabled; ShowMenuItemEnabled keeps the same rule
    // for later changes.
    gtk_widget_set_sensitive(item, e.enabled && !e.items.empty());
  } else {
    gtk_widget_set_sensitive(item, e.enabled);
    g_signal_connect_data(item, "activate", G_CALLBACK(OnActivate), new ItemChoice{chosen, e.id},
                          FreeChoice, GConnectFlags(0));
  }
  return item;
}

GtkWidget* BuildMenu(const std::vector<MenuEntry>& entries, const std::shared_ptr<Chooser>& chosen) {
  GtkWidget* menu = gtk_menu_new();
  for (const MenuEntry& e : entries) {
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), BuildItem(e, e.title, chosen));
  }
  return menu;
}

}  // namespace

// Only the first character of `key` counts. "S" with kCtrl | kShift gives the keyval of "s" with
// the control and shift masks, while "\r" is refused as a control character. On false, `mods` is
// untouched but `keyval` may have been overwritten.
bool ShortcutAccel(const std::string& key, unsigned modifiers, guint& keyval,
                    GdkModifierType& mods) {
  if (key.empty() || !g_utf8_validate(key.c_str(), -1, nullptr)) return false;
  gunichar c = g_utf8_get_char(key.c_str());
  // Letters are shown as their keys, which GTK labels in upper case.
  keyval = gdk_unicode_to_keyval(g_unichar_tolower(c));
  if (c < 0x20 || c == 0x7f || keyval == 0) return false;
  unsigned m = 0;
  if (modifiers & kCtrl) m |= GDK_CONTROL_MASK;
  if (modifiers & kAlt) m |= GDK_MOD1_MASK;
  if (modifiers & kSuper) m |= GDK_SUPER_MASK;
  if (modifiers & kShift) m |= GDK_SHIFT_MASK;
  mods = static_cast<GdkModifierType>(m);
  return true;
}

GtkWidget* BuildMenuBar(const MenuModel& model, std::function<void(int)> chosen) {
  auto shared = std::make_shared<Chooser>(std::move(chosen));
  GtkWidget* bar = gtk_menu_bar_new();
  LiveBars().push_back(bar);
  g_object_weak_ref(G_OBJECT(bar), ForgetBar, nullptr);
  bool first = true;
  for (const MenuEntry& e : model.menus) {
    std::string title = (first && e.title.empty()) ? model.application_name : e.title;
    gtk_menu_shell_append(GTK_MENU_SHELL(bar), BuildItem(e, title, shared));
    first = false;
  }
  return bar;
}

std::vector<GtkWidget*> MenuItemWidgets(int id) {
  std::vector<GtkWidget*> found;
  // Separators and items with id 0 carry no number and read back as 0, so a search for 0 would
  // match them all.
  if (id == 0) return found;
  for (GtkWidget* bar : LiveBars()) CollectItems(bar, id, found);
  return found;
}

void ShowMenuItemEnabled(int id, bool enabled) {
  for (GtkWidget* item : MenuItemWidgets(id)) {
    gtk_widget_set_sensitive(item, enabled && !EmptySubmenu(item));
  }
}

void RecordMenuItemEnabled(MenuModel& model, int id, bool enabled) {
  SetEntryEnabled(model.menus, id, enabled);
}

bool OpensMenuBar(GtkWidget* window, const GdkEventKey* key) {
  GlibString accel;
  // A variadic call takes the slot itself, not the object that fills the handle.
  g_object_get(gtk_widget_get_settings(window), "gtk-menu-bar-accel",
               static_cast<gchar**>(out(accel)), nullptr);
  guint keyval = 0;
  GdkModifierType mods{};
  if (accel) gtk_accelerator_parse(accel.get(), &keyval, &mods);
  const guint relevant = gtk_accelerator_get_default_mod_mask();
  // The mask drops lock states: with F10 set, F10 under Num Lock matches and Shift+F10 does not.
  // An empty or unparsable setting leaves `keyval` 0 and matches no key.
  return keyval != 0 && gdk_keyval_to_lower(key->keyval) == gdk_keyval_to_lower(keyval) &&
         (key->state & relevant) == (mods & relevant);
}

}  // namespace host::gtk
