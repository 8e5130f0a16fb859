// Controls: views that hold a value and send an action to a target when the
// user works them. The value is kept as text, as a text field shows it; the
// number readings take the whole text as one number (foundation/
// number_text.h) and give 0 for anything else.
//
// Cells are the parts of a matrix: each has a value and a tag of its own.
#pragma once

#include "appkit/view.h"
#include "foundation/ref.h"
#include "foundation/string.h"

// The value and the tag shared by controls and cells.
class NSValueHolder {
 public:
  virtual ~NSValueHolder() = default;

  // Never null; the text stays valid until the value is set again.
  NSString* stringValue() const;
  void setStringValue(NSString* value);
  // The whole text as a decimal integer; a real is cut toward zero and
  // saturates at the 32-bit limits; anything else gives 0.
  int intValue() const;
  void setIntValue(int value);
  double doubleValue() const;  // the whole text as a real, else 0
  void setDoubleValue(double value);
  float floatValue() const { return static_cast<float>(doubleValue()); }
  void setFloatValue(float value) { setDoubleValue(value); }
  long tag() const { return tag_; }
  void setTag(long tag) { tag_ = tag; }

 protected:
  virtual void value_changed() {}

 private:
  mutable Ref<NSString> value_;  // created on first use
  long tag_ = 0;
};

class NSCell : public NSObject, public NSValueHolder {
 public:
  NSCell() = default;
  explicit NSCell(NSString* title) { setStringValue(title); }  // initTextCell:
  const char* className() const override { return "NSCell"; }

 protected:
  ~NSCell() override = default;
};

class NSControl : public NSView, public NSValueHolder {
 public:
  explicit NSControl(NSRect frame) : NSView(frame) {}
  const char* className() const override { return "NSControl"; }

  // Not retained: a target outlives the controls that point at it.
  NSObject* target() const { return target_; }
  void setTarget(NSObject* target) { target_ = target; }
  SEL action() const { return action_; }
  void setAction(SEL action) { action_ = action; }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }

  // Sends `action` from this control to `target` (NSApplication::sendAction);
  // false when nobody took it.
  bool sendAction(SEL action, NSObject* target);
  // What a click does: sends the control's own action to its target when
  // the control is enabled.
  void performClick(NSObject* sender);

 protected:
  ~NSControl() override = default;

 private:
  NSObject* target_ = nullptr;
  SEL action_ = nullptr;
  bool enabled_ = true;
};
