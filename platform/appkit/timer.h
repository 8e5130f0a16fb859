/// @file
/// Timers that fire inside the application's wait for events. A repeating
/// timer keeps an absolute schedule: its n-th firing is due at start + n ×
/// interval, so slow firings do not push later ones back and the rate does
/// not drift. A timer found late by more than one interval fires once and
/// skips the firings it missed, instead of catching up in a burst.
///
/// A timer of at least a tick's interval may also fire early, anywhere in
/// the tick that holds its due instant, when the host's wait says that
/// saves a wake-up: a firing that paces itself to the next tick then
/// steps at the very instant it would have on time, and its next firing is
/// still due on the schedule.
#pragma once

#include <vector>

#include "api/api.h"
#include "foundation/object.h"
#include "foundation/ref.h"
#include "host/host.h"

/// A timer that sends an action to a target after an interval, once or
/// repeatedly, while the application waits for events.
class CAROMBLE_API NSTimer : public NSObject {
 public:
  const char* className() const override { return "NSTimer"; }

  /// A timer scheduled on the run loop, which holds it until it is
  /// invalidated (a one-shot timer invalidates itself after its firing).
  /// Each firing sends `selector` to `target` with the timer as argument; a
  /// target that does not answer it gets nothing, and standard error gets
  /// `timer: CLASS does not answer SELECTOR`.
  /// Target and user info are retained until the timer is invalidated.
  /// Intervals under 0.1 ms are taken as 0.1 ms. Returns the timer
  /// autoreleased, as a convenience constructor does.
  static NSTimer* scheduledTimerWithTimeInterval(double seconds, NSObject* target, SEL selector,
                                                 NSObject* userInfo, bool repeats);

  /// Stops the timer for good and lets go of target and user info.
  void invalidate();
  /// Whether the timer is still scheduled.
  bool isValid() const { return valid_; }
  /// Sends the action now, outside the schedule; a one-shot timer is then
  /// invalidated.
  void fire();

  /// The interval between firings, in seconds.
  double timeInterval() const { return static_cast<double>(interval_) / 1e6; }
  /// The user info given at scheduling; null once the timer is invalidated.
  NSObject* userInfo() const { return user_info_.get(); }
  /// When the next firing is due (host clock).
  host::Instant fire_instant() const { return next_; }

  // For the application's event wait:

  /// The earliest instant a scheduled timer is due, or host::kForever.
  static host::Instant next_due_instant();
  /// The earliest instant from which the timer due next may fire (the start
  /// of its tick, for a timer that may fire early), or host::kForever.
  static host::Instant next_early_instant();
  /// Fires every timer due at `now`, each once, earliest first; with
  /// `early`, also those whose tick has begun by `now`.
  static void fire_due_timers(host::Instant now, bool early = false);
  /// Number of timers scheduled and valid.
  static std::size_t scheduled_count();

 protected:
  /// Runs on the last release.
  ~NSTimer() override = default;

 private:
  NSTimer(host::Instant start, host::Instant interval, NSObject* target, SEL selector,
          NSObject* userInfo, bool repeats);
  void send();
  // The first instant the next firing may happen.
  host::Instant early_instant() const;

  host::Instant start_;
  host::Instant interval_;
  long long firings_ = 0;  // slots passed: the next is due at start + (firings_ + 1) × interval
  host::Instant next_;
  Ref<NSObject> target_;
  SEL selector_;
  Ref<NSObject> user_info_;
  bool repeats_;
  bool valid_ = true;
};
