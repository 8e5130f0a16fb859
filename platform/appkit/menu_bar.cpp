#include "appkit/menu_bar.h"

#include "appkit/application.h"
#include "appkit/menu.h"
#include "toolbox/application_identity.h"

namespace {

unsigned HostModifiers(unsigned flags, const std::string& key) {
  unsigned m = 0;
  if (flags & NSEventModifierFlagCommand) m |= host::kCtrl;
  if (flags & NSEventModifierFlagOption) m |= host::kAlt;
  if (flags & NSEventModifierFlagControl) m |= host::kSuper;
  if (flags & NSEventModifierFlagShift) m |= host::kShift;
  if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z') m |= host::kShift;
  return m;
}

host::MenuEntry EntryFor(const NSMenuItem* item);

std::vector<host::MenuEntry> EntriesOf(const NSMenu* menu) {
  std::vector<host::MenuEntry> entries;
  for (const Ref<NSMenuItem>& item : menu->itemArray()) entries.push_back(EntryFor(item.get()));
  return entries;
}

host::MenuEntry EntryFor(const NSMenuItem* item) {
  host::MenuEntry e;
  e.id = item->identifier();
  e.separator = item->isSeparatorItem();
  if (e.separator) return e;
  e.title = item->title()->utf8();
  e.enabled = item->isEnabled();
  e.key = item->keyEquivalent()->utf8();
  if (!e.key.empty()) e.modifiers = HostModifiers(item->keyEquivalentModifierMask(), e.key);
  if (item->action()) e.action = sel_getName(item->action());
  if (item->submenu()) {
    e.submenu = true;
    e.items = EntriesOf(item->submenu());
  }
  return e;
}

bool Inside(const NSMenu* menu, const NSMenu* root) {
  for (const NSMenu* m = menu; m; m = m->supermenu()) {
    if (m == root) return true;
  }
  return false;
}

// Set while the whole bar is being sent: the model carries every item's
// state, so no item is sent on its own meanwhile.
bool g_publishing = false;

void Publish(NSMenu* mainMenu) {
  if (mainMenu) {
    // The bar is shown validated from the start.
    g_publishing = true;
    mainMenu->update();
    g_publishing = false;
  }
  host::Current().set_menu_bar(mainMenu ? MenuBarModel(mainMenu, ApplicationMenuName())
                                        : host::MenuModel{});
}

}  // namespace

host::MenuModel MenuBarModel(const NSMenu* mainMenu, const std::string& applicationName) {
  host::MenuModel model;
  model.application_name = applicationName;
  if (!mainMenu) return model;
  for (const Ref<NSMenuItem>& item : mainMenu->itemArray()) {
    host::MenuEntry e = EntryFor(item.get());
    // The bar shows a top-level menu by the submenu's title; the item that
    // holds it normally has none of its own.
    if (item->submenu()) {
      std::string menu_title = item->submenu()->title()->utf8();
      if (!menu_title.empty() || e.title.empty()) e.title = menu_title;
    }
    model.menus.push_back(std::move(e));
  }
  return model;
}

void MenuBarChanged(const NSMenu* menu) {
  if (!NSApp || !NSApp->mainMenu()) return;
  if (Inside(menu, NSApp->mainMenu())) Publish(NSApp->mainMenu());
}

void MenuItemStateChanged(const NSMenuItem* item) {
  if (g_publishing || !NSApp || !NSApp->mainMenu() || !item->menu()) return;
  if (Inside(item->menu(), NSApp->mainMenu())) {
    host::Current().set_menu_item_enabled(item->identifier(), item->isEnabled());
  }
}

bool PerformMenuItemChoice(int identifier) {
  NSMenuItem* item = NSMenuItem::item_with_identifier(identifier);
  if (!item || !item->menu()) return false;
  return item->menu()->performActionForItemAtIndex(item->menu()->indexOfItem(item));
}

std::string ApplicationMenuName() {
  // The bundle's own name for the program, as its Info property list gives
  // it; else the executable's file name.
  return BundleApplication().name;
}

void NSApplication::setMainMenu(NSMenu* menu) {
  if (menu == main_menu_.get()) return;
  main_menu_ = retained(menu);
  Publish(main_menu_.get());
}
