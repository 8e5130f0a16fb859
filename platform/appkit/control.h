/// @file
/// Controls: views that hold a value and send an action to a target when the
/// user works them. The value is kept as text, as a text field shows it; the
/// number readings take the whole text as one number, whatever the locale,
/// and give 0 for anything else.
///
/// Cells are the parts of a matrix: each has a value and a tag of its own.
#pragma once

#include "api/api.h"
#include "appkit/view.h"
#include "foundation/ref.h"
#include "foundation/string.h"

/// The value and the tag shared by controls and cells.
class CAROMBLE_API NSValueHolder {
 public:
  /// Destroys the value with its holder.
  virtual ~NSValueHolder() = default;

  /// The value as text; empty until set. Never null; the text stays valid
  /// until the value is set again.
  NSString* stringValue() const;
  /// Sets the value to a copy of `value` (empty for null).
  void setStringValue(NSString* value);
  /// The whole text as a decimal integer; a real is cut toward zero and
  /// saturates at the 32-bit limits; anything else gives 0.
  int intValue() const;
  /// Sets the value to the decimal text of `value`.
  void setIntValue(int value);
  /// The whole text as a real, else 0.
  double doubleValue() const;
  /// Sets the value to the shortest text that reads back as `value`.
  void setDoubleValue(double value);
  /// doubleValue, narrowed to a float.
  float floatValue() const { return static_cast<float>(doubleValue()); }
  /// setDoubleValue of `value`.
  void setFloatValue(float value) { setDoubleValue(value); }
  /// The holder's own number; 0 until set.
  long tag() const { return tag_; }
  /// Sets the holder's own number.
  void setTag(long tag) { tag_ = tag; }

 protected:
  /// Called after each change of the value; does nothing by default.
  virtual void value_changed() {}

 private:
  mutable Ref<NSString> value_;  // created on first use
  long tag_ = 0;
};

/// One part of a matrix: a value and a tag of its own.
class CAROMBLE_API NSCell : public NSObject, public NSValueHolder {
 public:
  /// A cell with an empty value.
  NSCell() = default;
  /// A cell whose value is `title` (initTextCell:).
  explicit NSCell(NSString* title) { setStringValue(title); }
  const char* className() const override { return "NSCell"; }

 protected:
  /// Runs on the last release.
  ~NSCell() override = default;
};

/// A view that holds a value and sends an action to a target when the user
/// works it.
class CAROMBLE_API NSControl : public NSView, public NSValueHolder {
 public:
  /// A control with the frame `frame`, enabled, with no target or action.
  explicit NSControl(NSRect frame) : NSView(frame) {}
  const char* className() const override { return "NSControl"; }

  /// The object the action goes to; null sends it along the responder chain.
  /// Not retained: a target outlives the controls that point at it.
  NSObject* target() const { return target_; }
  /// Sets the object the action goes to (not retained).
  void setTarget(NSObject* target) { target_ = target; }
  /// The action the control sends; null for none.
  SEL action() const { return action_; }
  /// Sets the action the control sends.
  void setAction(SEL action) { action_ = action; }
  /// Whether the control takes clicks; true at first.
  bool isEnabled() const { return enabled_; }
  /// Lets the control take clicks, or not.
  void setEnabled(bool enabled) { enabled_ = enabled; }

  /// Sends `action` from this control to `target` (NSApplication::sendAction);
  /// false when nobody took it.
  bool sendAction(SEL action, NSObject* target);
  /// What a click does: sends the control's own action to its target when
  /// the control is enabled.
  void performClick(NSObject* sender);

 protected:
  /// Runs on the last release.
  ~NSControl() override = default;

 private:
  NSObject* target_ = nullptr;
  SEL action_ = nullptr;
  bool enabled_ = true;
};
