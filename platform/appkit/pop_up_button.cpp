/*
 * Keeps the list as a menu whose items are added without actions; a user's choice updates the
 * selection first and then sends the control's own action.
 */
#include "appkit/pop_up_button.h"

NSPopUpButton::NSPopUpButton(NSRect frame, bool pullsDown)
    : NSControl(frame), menu_(make<NSMenu>(nullptr)), pulls_down_(pullsDown) {}

void NSPopUpButton::addItemWithTitle(NSString* title) {
  menu_->addItemWithTitle(title, nullptr, nullptr);
  // A pull-down list selects nothing by itself. Otherwise, adding an item while none is selected
  // picks item 0, even if the list already had items.
  if (selected_ < 0 && !pulls_down_) selectItemAtIndex(0);
}

void NSPopUpButton::removeAllItems() {
  menu_ = make<NSMenu>(nullptr);
  selected_ = -1;
  setStringValue(nullptr);
}

void NSPopUpButton::selectItemAtIndex(long index) {
  NSMenuItem* item = itemAtIndex(index);
  selected_ = item ? index : -1;
  // The button shows the chosen item's title.
  setStringValue(item ? item->title() : nullptr);
}

void NSPopUpButton::user_did_select_item_at_index(long index) {
  selectItemAtIndex(index);
  performClick(this);
}
