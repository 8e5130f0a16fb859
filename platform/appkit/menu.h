/// @file
/// Menus: an ordered list of items with a title. The application's main menu
/// is a menu of items each holding one submenu (the top-level menus); the
/// host shows it as a menu bar.
///
/// Items are owned by the menu that holds them and submenus by the item they
/// hang from, so the main menu owns the whole tree.
#pragma once

#include <string>
#include <vector>

#include "api/api.h"
#include "appkit/menu_item.h"

class NSEvent;

/// A menu: a title and an ordered list of items it owns.
class CAROMBLE_API NSMenu : public NSObject {
 public:
  /// An empty menu titled `title` (initWithTitle:); null counts as empty.
  explicit NSMenu(NSString* title);
  const char* className() const override { return "NSMenu"; }

  /// The menu's title; the menu holds it.
  NSString* title() const { return title_.get(); }
  /// Sets the title to a copy of `title` (empty for null).
  void setTitle(NSString* title);

  /// Appends `item`, retaining it. An item can be in one menu only; adding
  /// it to a second one is refused with a line on standard error,
  /// `menu item "ITEM" is already in menu "MENU"; not added to "THIS"`.
  /// A null item is ignored.
  void addItem(NSMenuItem* item);
  /// Appends a new item made from the three values; the menu owns it.
  NSMenuItem* addItemWithTitle(NSString* title, SEL action, NSString* keyEquivalent);
  /// Hangs `submenu` from `item`, which should be one of this menu's items.
  void setSubmenu(NSMenu* submenu, NSMenuItem* item);

  /// The number of items.
  long numberOfItems() const { return static_cast<long>(items_.size()); }
  /// The item at `index`; null for an index out of range.
  NSMenuItem* itemAtIndex(long index) const;
  /// The index of `item`; -1 when it is not in this menu.
  long indexOfItem(const NSMenuItem* item) const;
  /// The items, in order.
  const std::vector<Ref<NSMenuItem>>& itemArray() const { return items_; }
  /// The menu whose item this menu hangs from; null at the top.
  NSMenu* supermenu() const;

  /// Validates every item of this menu and of the menus below it
  /// (NSMenuItem::validate), so each shows whether choosing it would do
  /// anything now; the host is told of every item inside the main menu whose
  /// state changed. The application does it before every wait for input,
  /// so the menu bar is current whenever the user can open a menu, and
  /// before a key equivalent is looked up.
  void update();

  /// The first enabled item, in this menu and then its submenus in order,
  /// whose key equivalent is `key` with the modifier flags `flags`.
  NSMenuItem* item_for_key_equivalent(const std::string& key, unsigned flags) const;
  /// Validates the items, then looks up the key-down `event` among the key
  /// equivalents of the enabled ones and performs the item it finds. True
  /// when an item was found, whoever took its action; a disabled item's key
  /// is no key equivalent and goes on to the window.
  bool performKeyEquivalent(NSEvent* event);
  /// Sends the action of the item at `index` as a choice of it would: to its
  /// target, or along the responder chain (NSApplication::sendAction). The
  /// item is validated first. False when the item has no action, is
  /// disabled, or nobody took the action.
  bool performActionForItemAtIndex(long index);

  /// The key text a key-down event stands for in key-equivalent matching:
  /// its character when it types one, else the key's own symbol (Ctrl+Q
  /// types a control character, yet its key is "q"); lower-case for letters.
  static std::string key_for_event(const NSEvent* event);

 protected:
  /// Runs on the last release; the items go with the menu.
  ~NSMenu() override;

 private:
  friend class NSMenuItem;
  // Something in this menu or below it changed: the menu bar is shown anew
  // when the change is inside the main menu.
  void changed();

  Ref<NSString> title_;
  std::vector<Ref<NSMenuItem>> items_;
  NSMenuItem* parent_ = nullptr;  // the item this menu hangs from, not retained
};
