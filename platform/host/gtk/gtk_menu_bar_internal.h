// The menu bar of a gtk window, built from the application's menu model.
//
// The bar only shows shortcuts (as "Ctrl+Q"); it installs no accelerators,
// so key presses still reach the window as key events and the application
// matches its key equivalents itself, before the view sees the key.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <vector>

#include "host/host.h"

namespace host::gtk {

// A new GtkMenuBar (floating reference) showing `model`. Choosing an item
// calls `chosen` with the item's id. An application menu with an empty
// title is shown as the model's application name; an empty submenu is
// shown greyed out.
GtkWidget* BuildMenuBar(const MenuModel& model, std::function<void(int)> chosen);

// Shows the item numbered `id` enabled or greyed out in every menu bar that
// BuildMenuBar made and that still exists, in place, so an open menu
// shows the change at once. An empty submenu stays greyed out.
void ShowMenuItemEnabled(int id, bool enabled);
// Records the same change in `model`, for the bars built from it later.
void RecordMenuItemEnabled(MenuModel& model, int id, bool enabled);

// The widgets of the item numbered `id` in the live menu bars (tests).
std::vector<GtkWidget*> MenuItemWidgets(int id);

// The GDK key and modifiers a shortcut is shown with; false when the key
// text names no key.
bool ShortcutAccel(const std::string& key, unsigned modifiers, guint& keyval,
                    GdkModifierType& mods);

// Whether `key` is the key that opens a window's menu bar from the keyboard
// (F10, or whatever the desktop's GTK settings name), which GTK's menu bar
// handles itself.
bool OpensMenuBar(GtkWidget* window, const GdkEventKey* key);

}  // namespace host::gtk
