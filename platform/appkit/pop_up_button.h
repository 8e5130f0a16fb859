// A button that opens a list of titled items and shows the one chosen.
#pragma once

#include "appkit/control.h"
#include "appkit/menu.h"

class NSPopUpButton : public NSControl {
 public:
  NSPopUpButton(NSRect frame, bool pullsDown);  // initWithFrame:pullsDown:
  const char* className() const override { return "NSPopUpButton"; }

  NSMenu* menu() const { return menu_.get(); }
  // Appends an item; the first item of an empty list becomes the selected one.
  void addItemWithTitle(NSString* title);
  void removeAllItems();
  long numberOfItems() const { return menu_->numberOfItems(); }
  NSMenuItem* itemAtIndex(long index) const { return menu_->itemAtIndex(index); }
  // Selects the item at `index`; -1 or an index out of range selects none.
  void selectItemAtIndex(long index);
  // -1 when no item is selected.
  long indexOfSelectedItem() const { return selected_; }
  NSMenuItem* selectedItem() const { return itemAtIndex(selected_); }
  // A choice by the user: selects the item and sends the action.
  void user_did_select_item_at_index(long index);

 protected:
  ~NSPopUpButton() override = default;

 private:
  Ref<NSMenu> menu_;
  long selected_ = -1;
  bool pulls_down_;
};
