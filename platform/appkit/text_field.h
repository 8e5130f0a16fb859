// An editable line of text. Its delegate hears of every change the user
// makes to the text (controlTextDidChange:, whose notice's object is the
// field); setting the value in code tells nobody, as on the platform.
#pragma once

#include "appkit/control.h"
#include "foundation/notification.h"

class NSTextFieldDelegate {
 public:
  virtual ~NSTextFieldDelegate() = default;
  virtual void controlTextDidChange(NSNotification* notification) { (void)notification; }
};

// The name of the notice a text field's delegate receives.
inline constexpr const char* NSControlTextDidChangeNotification =
    "NSControlTextDidChangeNotification";

class NSTextField : public NSControl {
 public:
  explicit NSTextField(NSRect frame) : NSControl(frame) {}
  const char* className() const override { return "NSTextField"; }

  // Not retained.
  NSTextFieldDelegate* delegate() const { return delegate_; }
  void setDelegate(NSTextFieldDelegate* delegate) { delegate_ = delegate; }

  // An edit by the user: `text` becomes the field's value, then the
  // delegate hears controlTextDidChange:.
  void user_did_edit_text(NSString* text);

 protected:
  ~NSTextField() override = default;

 private:
  NSTextFieldDelegate* delegate_ = nullptr;
};
