// The application's main menu as the host shows it: on Linux every window
// carries its own menu bar, so the host gets one model of the main menu and
// puts it on each window. The model is sent again whenever something in the
// main menu changes, so windows made before or after the menus were built
// all show the same bar.
#pragma once

#include <string>

#include "host/host.h"

class NSMenu;
class NSMenuItem;

// The host's model of `mainMenu`: one top-level menu per item holding a
// submenu, titled with the submenu's title.
host::MenuModel MenuBarModel(const NSMenu* mainMenu, const std::string& applicationName);

// Called on every change of `menu`: sends the model again when `menu` is
// the application's main menu or lies inside it.
void MenuBarChanged(const NSMenu* menu);

// Called when validation changed whether `item` is enabled: the host shows
// the change in place when the item lies inside the main menu.
void MenuItemStateChanged(const NSMenuItem* item);

// Performs the item the host reports chosen. False when no live item has
// that number or the item's action found no taker.
bool PerformMenuItemChoice(int identifier);

// The program's name as the application menu's title shows it: the
// CFBundleName of the main bundle's Info property list, else the
// executable's file name.
std::string ApplicationMenuName();
