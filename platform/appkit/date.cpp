/*
 * Makes points in time from the host's clock, counted in microseconds, with one shared object for
 * each extreme.
 */
#include "appkit/date.h"

#include <cmath>

NSDate* NSDate::distantFuture() {
  static NSDate* future = new NSDate(host::kForever);
  return future;
}

NSDate* NSDate::distantPast() {
  static NSDate* past = new NSDate(INT64_MIN);
  return past;
}

NSDate* NSDate::date() { return autoreleased(new NSDate(host::Current().now())); }

NSDate* NSDate::dateWithTimeIntervalSinceNow(double seconds) {
  host::Instant now = host::Current().now();
  // Written negated so that NaN lands here too; past both tests the product stays within 1e18,
  // which fits 64 bits.
  if (!(seconds < 1e12)) return distantFuture();
  if (!(seconds > -1e12)) return distantPast();
  return autoreleased(new NSDate(now + std::llround(seconds * 1e6)));
}

double NSDate::timeIntervalSinceNow() const {
  if (instant_ == host::kForever) return HUGE_VAL;
  return static_cast<double>(instant_ - host::Current().now()) / 1e6;
}
