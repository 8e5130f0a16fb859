/*
 * Keeps a value as text alone and converts it on each numeric read or write. The number setters
 * end in setStringValue, so value_changed runs for them too. A click goes out through
 * NSApplication::sendAction with the control as sender.
 */
#include "appkit/control.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <string>

#include "appkit/application.h"
#include "foundation/number_text.h"

NSString* NSValueHolder::stringValue() const {
  if (!value_) value_ = make<NSString>();
  return value_.get();
}

void NSValueHolder::setStringValue(NSString* value) {
  value_ = StringCopy(value);
  value_changed();
}

int NSValueHolder::intValue() const {
  std::string text = stringValue()->utf8();
  if (auto i = Int32FromText(text)) return *i;
  if (auto r = RealFromText(text)) {
    double t = std::trunc(*r);
    // The limits are tested before the cast, since casting an out-of-range double to int is
    // undefined: -2.7 gives -2, while 3000000000.0 gives INT_MAX.
    if (t >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (t <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(t);
  }
  return 0;
}

void NSValueHolder::setIntValue(int value) {
  setStringValue(adopt(NSString::create_with_utf8(std::to_string(value))).get());
}

double NSValueHolder::doubleValue() const {
  return RealFromText(stringValue()->utf8()).value_or(0.0);
}

void NSValueHolder::setDoubleValue(double value) {
  // The shortest text that reads back as the same double.
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  setStringValue(
      adopt(NSString::create_with_utf8(ec == std::errc() ? std::string(buffer, end) : "0")).get());
}

bool NSControl::sendAction(SEL action, NSObject* target) {
  return NSApplication::sendAction(action, target, this);
}

void NSControl::performClick(NSObject* sender) {
  (void)sender;
  if (enabled_ && action_) sendAction(action_, target_);
}
