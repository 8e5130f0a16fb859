#include "appkit/text_field.h"

void NSTextField::user_did_edit_text(NSString* text) {
  setStringValue(text);
  if (!delegate_) return;
  // The field stays alive while its delegate hears of the change, whatever
  // the delegate does with it.
  Ref<NSTextField> alive = retained(this);
  Ref<NSNotification> notice = make<NSNotification>(NSControlTextDidChangeNotification, this);
  delegate_->controlTextDidChange(notice.get());
}
