/// @file
/// One entry of a menu: a title, an action sent to a target (or along the
/// responder chain when there is none), an optional key equivalent with its
/// modifier mask, and optionally a submenu hanging from it. A separator is an
/// item of its own kind.
#pragma once

#include "api/api.h"
#include "appkit/event.h"
#include "foundation/object.h"
#include "foundation/ref.h"
#include "foundation/string.h"

class NSMenu;

/// One entry of a menu: an item with a title and an action, or a separator.
class CAROMBLE_API NSMenuItem : public NSObject {
 public:
  /// An item with a title, an action and a key equivalent
  /// (initWithTitle:action:keyEquivalent:). A null title or key counts as
  /// empty; the modifier mask starts as Command, as the platform's does.
  NSMenuItem(NSString* title, SEL action, NSString* keyEquivalent);
  /// A new separator, autoreleased.
  static NSMenuItem* separatorItem();
  const char* className() const override { return "NSMenuItem"; }

  /// Whether the item is a separator.
  bool isSeparatorItem() const { return separator_; }
  /// The item's title; the item holds it.
  NSString* title() const { return title_.get(); }
  /// Sets the title to a copy of `title` (empty for null).
  void setTitle(NSString* title);
  /// The key equivalent's text, empty for none; the item holds it.
  NSString* keyEquivalent() const { return key_.get(); }
  /// Sets the key equivalent to a copy of `key` (none for null or empty).
  void setKeyEquivalent(NSString* key);
  /// The modifier flags the key equivalent needs (NSEventModifierFlags).
  unsigned keyEquivalentModifierMask() const { return modifier_mask_; }
  /// Sets the modifier flags the key equivalent needs.
  void setKeyEquivalentModifierMask(unsigned mask);
  /// The action the item sends when chosen; null for none.
  SEL action() const { return action_; }
  /// Sets the action the item sends when chosen.
  void setAction(SEL action) { action_ = action; }
  /// The object the action goes to; null sends it along the responder chain.
  /// Not retained: a target outlives the items that point at it.
  NSObject* target() const { return target_; }
  /// Sets the object the action goes to (not retained).
  void setTarget(NSObject* target) { target_ = target; }
  /// The program's own number for the item; 0 until set.
  long tag() const { return tag_; }
  /// Sets the program's own number for the item.
  void setTag(long tag) { tag_ = tag; }
  /// Whether the item can be chosen: the program has not disabled it, and
  /// when it was last validated something answered it (see validate).
  bool isEnabled() const { return enabled_ && answered_; }
  /// The program's own choice; an item it disables stays disabled whoever
  /// answers its action.
  void setEnabled(bool enabled);
  /// Validates the item: it is answered when it holds a submenu that has
  /// items, or when its action has a receiver (its target when it has one,
  /// else along the responder chain: NSApplication::targetForAction). A
  /// separator, an item without an action and an empty submenu are not.
  /// Returns isEnabled(). Every item counts as answered until validated.
  bool validate();

  /// The menu hanging from this item, retained; null for none.
  NSMenu* submenu() const { return submenu_.get(); }
  /// Hangs `submenu` from the item, retained, in place of any other; null
  /// takes it away.
  void setSubmenu(NSMenu* submenu);
  /// Whether a menu hangs from the item.
  bool hasSubmenu() const { return submenu_ != nullptr; }
  /// The menu that holds this item; null until it is added to one.
  NSMenu* menu() const { return menu_; }

  /// True when a key-down with `key` (one character, compared without case
  /// for letters) and the modifier flags `flags` (Shift, Control, Option,
  /// Command; other bits ignored) is this item's key equivalent. An
  /// upper-case letter as key equivalent asks for Shift as well.
  bool matches_key_equivalent(const std::string& key, unsigned flags) const;

  /// The number by which the host reports a choice of this item. Unique for
  /// the process's whole life; never 0.
  int identifier() const { return identifier_; }
  /// The live item with that number, or null.
  static NSMenuItem* item_with_identifier(int identifier);

 protected:
  /// Runs on the last release.
  ~NSMenuItem() override;

 private:
  friend class NSMenu;
  NSMenuItem();  // a separator
  void changed();

  Ref<NSString> title_;
  Ref<NSString> key_;
  unsigned modifier_mask_ = NSEventModifierFlagCommand;
  SEL action_ = nullptr;
  NSObject* target_ = nullptr;
  long tag_ = 0;
  bool enabled_ = true;
  bool answered_ = true;  // as last validated
  bool separator_ = false;
  Ref<NSMenu> submenu_;
  NSMenu* menu_ = nullptr;  // not retained: the menu owns the item
  int identifier_ = 0;
};
