/*
 * Holds a menu's items and carries a choice, by key or by index, to the action's receiver. Adding
 * an item or changing the title ends in changed(), which passes the menu to MenuBarChanged so that
 * the host's model can follow. A key press validates the tree, searches it, and then takes the
 * same path as a choice by index, which validates the found item once more before sending its
 * action.
 */
#include "appkit/menu.h"

#include <cstdio>

#include "appkit/application.h"
#include "appkit/event.h"
#include "appkit/menu_bar.h"
#include "foundation/plain_text.h"

NSMenu::NSMenu(NSString* title) : title_(StringCopy(title)) {}

NSMenu::~NSMenu() {
  // An item can outlive the menu through another reference, so its unretained pointer back to the
  // menu is cleared here.
  for (const Ref<NSMenuItem>& item : items_) item->menu_ = nullptr;
}

void NSMenu::setTitle(NSString* title) {
  title_ = StringCopy(title);
  changed();
}

void NSMenu::addItem(NSMenuItem* item) {
  if (!item) return;
  if (item->menu_) {
    std::fprintf(stderr, "menu item \"%s\" is already in menu \"%s\"; not added to \"%s\"\n",
                 PlainText(item->title()->utf8()).c_str(),
                 PlainText(item->menu_->title()->utf8()).c_str(), PlainText(title_->utf8()).c_str());
    return;
  }
  item->menu_ = this;
  items_.push_back(retained(item));
  changed();
}

NSMenuItem* NSMenu::addItemWithTitle(NSString* title, SEL action, NSString* keyEquivalent) {
  Ref<NSMenuItem> item = make<NSMenuItem>(title, action, keyEquivalent);
  addItem(item.get());
  return item.get();  // the menu holds it now
}

void NSMenu::setSubmenu(NSMenu* submenu, NSMenuItem* item) {
  if (item) item->setSubmenu(submenu);
}

NSMenuItem* NSMenu::itemAtIndex(long index) const {
  if (index < 0 || index >= numberOfItems()) return nullptr;
  return items_[static_cast<size_t>(index)].get();
}

long NSMenu::indexOfItem(const NSMenuItem* item) const {
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i] == item) return static_cast<long>(i);
  }
  return -1;
}

NSMenu* NSMenu::supermenu() const { return parent_ ? parent_->menu() : nullptr; }

void NSMenu::update() {
  // Who answers an action depends on which window is key and on its first
  // responder, so every item is asked each time; the menus are small.
  for (const Ref<NSMenuItem>& item : items_) {
    item->validate();
    // The parent's own state depends on how many items the submenu has, not on whether they are
    // enabled, so validating the parent first gives the same result.
    if (item->submenu()) item->submenu()->update();
  }
}

NSMenuItem* NSMenu::item_for_key_equivalent(const std::string& key, unsigned flags) const {
  // This menu's own items are all tried before any submenu, so a match here wins over one below an
  // earlier item.
  for (const Ref<NSMenuItem>& item : items_) {
    if (item->matches_key_equivalent(key, flags)) return item.get();
  }
  for (const Ref<NSMenuItem>& item : items_) {
    // A disabled parent hides its whole submenu from the search, even when items in it are
    // enabled.
    if (item->submenu() && item->isEnabled()) {
      if (NSMenuItem* found = item->submenu()->item_for_key_equivalent(key, flags)) return found;
    }
  }
  return nullptr;
}

bool NSMenu::performKeyEquivalent(NSEvent* event) {
  if (!event || event->type() != NSEventTypeKeyDown) return false;
  update();
  NSMenuItem* item = item_for_key_equivalent(key_for_event(event), event->modifierFlags());
  if (!item) return false;
  // The match may sit in a submenu, so the action goes through the menu that holds the item, where
  // its index is valid.
  item->menu()->performActionForItemAtIndex(item->menu()->indexOfItem(item));
  return true;
}

bool NSMenu::performActionForItemAtIndex(long index) {
  NSMenuItem* item = itemAtIndex(index);
  if (!item || !item->validate() || !item->action()) return false;
  // The action may rebuild the menus; the item stays alive until it is done.
  Ref<NSMenuItem> alive = retained(item);
  return NSApplication::sendAction(item->action(), item->target(), item);
}

std::string NSMenu::key_for_event(const NSEvent* event) {
  std::string text = event->characters() ? event->characters()->utf8() : std::string();
  // A single control character or DEL counts as nothing typed: Ctrl+Q arrives as 0x11, so the
  // key's symbol 0x71 supplies "q" instead. Longer UTF-8 text is kept whole.
  bool typed = !text.empty() && !(text.size() == 1 && (static_cast<unsigned char>(text[0]) < 0x20 ||
                                                       text[0] == 0x7f));
  if (!typed) {
    // The key's own symbol: printable ASCII symbols are their characters.
    unsigned keyval = event->host_event().keyval;
    text = (keyval >= 0x20 && keyval < 0x7f) ? std::string(1, static_cast<char>(keyval))
                                             : std::string();
  }
  if (text.size() == 1 && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
  return text;
}

void NSMenu::changed() { MenuBarChanged(this); }
