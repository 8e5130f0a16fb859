/// @file
/// An editable line of text. Its delegate hears of every change the user
/// makes to the text (controlTextDidChange:, whose notice's object is the
/// field); setting the value in code tells nobody, as on the platform.
#pragma once

#include "api/api.h"
#include "appkit/control.h"
#include "foundation/notification.h"

/// What a text field tells its delegate.
class CAROMBLE_API NSTextFieldDelegate {
 public:
  /// Destroys the delegate.
  virtual ~NSTextFieldDelegate() = default;
  /// The user changed the text of the field that is the notice's object;
  /// does nothing by default.
  virtual void controlTextDidChange(NSNotification* notification) { (void)notification; }
};

/// The name of the notice a text field's delegate receives.
inline constexpr const char* NSControlTextDidChangeNotification =
    "NSControlTextDidChangeNotification";

/// An editable line of text.
class CAROMBLE_API NSTextField : public NSControl {
 public:
  /// An empty field with the frame `frame` and no delegate.
  explicit NSTextField(NSRect frame) : NSControl(frame) {}
  const char* className() const override { return "NSTextField"; }

  /// The object that hears of the user's edits; null for none. Not retained.
  NSTextFieldDelegate* delegate() const { return delegate_; }
  /// Sets the object that hears of the user's edits (not retained).
  void setDelegate(NSTextFieldDelegate* delegate) { delegate_ = delegate; }

  /// An edit by the user: `text` becomes the field's value, then the
  /// delegate hears controlTextDidChange:.
  void user_did_edit_text(NSString* text);

 protected:
  /// Runs on the last release.
  ~NSTextField() override = default;

 private:
  NSTextFieldDelegate* delegate_ = nullptr;
};
