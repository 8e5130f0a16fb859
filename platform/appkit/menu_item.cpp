/*
 * Gives menu items their state and a process-wide table from number to live item, by which a
 * choice reported by number finds its item. An item can be chosen when two flags agree: the
 * program's own, and the answer found by the last validate(). The setters here pass through
 * changed() to the holding menu, while validation reports a flipped state for the single item.
 */
#include "appkit/menu_item.h"

#include <unordered_map>

#include "appkit/application.h"
#include "appkit/menu.h"
#include "appkit/menu_bar.h"

namespace {

constexpr unsigned kKeyEquivalentFlags = NSEventModifierFlagShift | NSEventModifierFlagControl |
                                         NSEventModifierFlagOption | NSEventModifierFlagCommand;

// The table is allocated once and not freed, so items released during static destruction can still
// erase themselves. Its pointers retain nothing; the destructor removes the entry.
std::unordered_map<int, NSMenuItem*>& LiveItems() {
  static auto* items = new std::unordered_map<int, NSMenuItem*>();
  return *items;
}

int NextIdentifier() {
  static int last = 0;
  return ++last;
}

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

NSMenuItem::NSMenuItem(NSString* title, SEL action, NSString* keyEquivalent)
    : title_(StringCopy(title)), key_(StringCopy(keyEquivalent)), action_(action),
      identifier_(NextIdentifier()) {
  LiveItems()[identifier_] = this;
}

NSMenuItem::NSMenuItem()
    : title_(make<NSString>()), key_(make<NSString>()), separator_(true),
      identifier_(NextIdentifier()) {
  enabled_ = false;
  LiveItems()[identifier_] = this;
}

NSMenuItem* NSMenuItem::separatorItem() { return autoreleased(new NSMenuItem()); }

NSMenuItem::~NSMenuItem() {
  LiveItems().erase(identifier_);
  // The submenu may live on through another reference, so its pointer to this item has to be
  // cleared.
  setSubmenu(nullptr);
}

NSMenuItem* NSMenuItem::item_with_identifier(int identifier) {
  auto& items = LiveItems();
  auto it = items.find(identifier);
  return it == items.end() ? nullptr : it->second;
}

void NSMenuItem::setTitle(NSString* title) {
  title_ = StringCopy(title);
  changed();
}

void NSMenuItem::setKeyEquivalent(NSString* key) {
  key_ = StringCopy(key);
  changed();
}

void NSMenuItem::setKeyEquivalentModifierMask(unsigned mask) {
  modifier_mask_ = mask;
  changed();
}

void NSMenuItem::setEnabled(bool enabled) {
  enabled_ = enabled;
  changed();
}

bool NSMenuItem::validate() {
  bool answered = false;
  if (separator_) {
    answered = false;
  } else if (submenu_) {
    answered = submenu_->numberOfItems() > 0;
  } else if (action_) {
    answered = NSApplication::targetForAction(action_, target_, this) != nullptr;
  }
  if (answered != answered_) {
    // Taken before answered_ changes. An item the program disabled can gain or lose a receiver
    // without a report, since isEnabled() stays false throughout.
    const bool was = isEnabled();
    answered_ = answered;
    // Only the state shown changes: the host updates the item in place
    // rather than being sent the whole bar again.
    if (isEnabled() != was) MenuItemStateChanged(this);
  }
  return isEnabled();
}

void NSMenuItem::setSubmenu(NSMenu* submenu) {
  if (submenu == submenu_.get()) return;
  // Retained before the old submenu is let go, because releasing the old one could otherwise free
  // the new one, for example when it hangs somewhere below it.
  Ref<NSMenu> incoming = retained(submenu);
  // If the submenu was since hung from another item, its parent pointer names that item and is
  // left alone.
  if (submenu_ && submenu_->parent_ == this) submenu_->parent_ = nullptr;
  submenu_ = std::move(incoming);
  if (submenu_) submenu_->parent_ = this;
  changed();
}

bool NSMenuItem::matches_key_equivalent(const std::string& key, unsigned flags) const {
  if (separator_ || !isEnabled() || key.empty()) return false;
  std::string own = key_->utf8();
  if (own.empty()) return false;
  unsigned wanted = modifier_mask_ & kKeyEquivalentFlags;
  // An upper-case letter stands for the letter with Shift, so "Q" with
  // Command is Command-Shift-Q.
  if (own.size() == 1 && own[0] >= 'A' && own[0] <= 'Z') wanted |= NSEventModifierFlagShift;
  // The four modifiers must match exactly: "q" with Command does not match while Shift is also
  // held.
  if ((flags & kKeyEquivalentFlags) != wanted) return false;
  if (own.size() == 1 && key.size() == 1) return AsciiLower(own[0]) == AsciiLower(key[0]);
  // Text longer than one byte, such as a non-ASCII letter in UTF-8, is compared byte for byte, so
  // case counts.
  return own == key;
}

void NSMenuItem::changed() {
  if (menu_) menu_->changed();
}
