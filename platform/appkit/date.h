// Points in time on the host's clock, as the event fetch and timers take
// them. On the headless host this is the virtual clock.
#pragma once

#include "foundation/object.h"
#include "host/host.h"

class NSDate : public NSObject {
 public:
  const char* className() const override { return "NSDate"; }

  // A date later than any deadline: waiting for it waits without limit.
  // Shared; never released.
  static NSDate* distantFuture();
  // A date earlier than any: waiting for it only polls. Shared.
  static NSDate* distantPast();
  // Now, and `seconds` from now (autoreleased).
  static NSDate* date();
  static NSDate* dateWithTimeIntervalSinceNow(double seconds);

  host::Instant instant() const { return instant_; }
  double timeIntervalSinceNow() const;

 private:
  explicit NSDate(host::Instant instant) : instant_(instant) {}
  host::Instant instant_;
};
