#include "appkit/timer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "toolbox/ticks.h"

namespace {

constexpr host::Instant kShortestInterval = 100;  // 0.1 ms

// The run loop's timers, each retained while it is scheduled.
std::vector<Ref<NSTimer>>& Scheduled() {
  static std::vector<Ref<NSTimer>> timers;
  return timers;
}

}  // namespace

NSTimer::NSTimer(host::Instant start, host::Instant interval, NSObject* target, SEL selector,
                 NSObject* userInfo, bool repeats)
    : start_(start),
      interval_(interval),
      next_(start + interval),
      target_(retained(target)),
      selector_(selector),
      user_info_(retained(userInfo)),
      repeats_(repeats) {}

NSTimer* NSTimer::scheduledTimerWithTimeInterval(double seconds, NSObject* target, SEL selector,
                                                 NSObject* userInfo, bool repeats) {
  host::Instant interval = kShortestInterval;
  if (seconds * 1e6 > kShortestInterval) {
    interval = seconds < 1e9 ? std::llround(seconds * 1e6) : host::Instant{1'000'000'000'000'000};
  }
  auto* timer = new NSTimer(host::Current().now(), interval, target, selector, userInfo, repeats);
  Scheduled().push_back(retained(timer));  // the run loop's reference
  return autoreleased(timer);
}

void NSTimer::invalidate() {
  if (!valid_) return;
  valid_ = false;
  target_.reset();
  user_info_.reset();
  // The run loop gives up its reference; the caller's, if any, remains.
  auto& timers = Scheduled();
  if (auto it = std::find(timers.begin(), timers.end(), this); it != timers.end()) {
    timers.erase(it);
  }
}

void NSTimer::fire() {
  if (!valid_) return;
  Ref<NSTimer> alive = retained(this);
  send();
  if (!repeats_) invalidate();
}

void NSTimer::send() {
  if (!target_ || !selector_) return;
  if (!target_->performSelector(selector_, this)) {
    std::fprintf(stderr, "timer: %s does not answer %s\n", target_->className(),
                 sel_getName(selector_));
  }
}

host::Instant NSTimer::next_due_instant() {
  host::Instant next = host::kForever;
  for (const Ref<NSTimer>& t : Scheduled()) next = std::min(next, t->next_);
  return next;
}

// Only a timer whose slots are at least a tick apart fires early: two
// slots in one tick would otherwise fire together at its start.
host::Instant NSTimer::early_instant() const {
  return interval_ >= kLongestTick ? std::min(next_, TickStart(next_)) : next_;
}

host::Instant NSTimer::next_early_instant() {
  host::Instant next = host::kForever;
  host::Instant early = host::kForever;
  for (const Ref<NSTimer>& t : Scheduled()) {
    if (t->next_ < next) {
      next = t->next_;
      early = t->early_instant();
    }
  }
  return early;
}

void NSTimer::fire_due_timers(host::Instant now, bool early) {
  const auto is_due = [now, early](const NSTimer& t) {
    return t.next_ <= now || (early && t.early_instant() <= now);
  };
  // A firing may schedule or invalidate timers, so work from a held copy
  // of the ones due now.
  std::vector<Ref<NSTimer>> due;
  for (const Ref<NSTimer>& t : Scheduled()) {
    if (is_due(*t)) due.push_back(t);
  }
  std::stable_sort(due.begin(), due.end(), [](const Ref<NSTimer>& a, const Ref<NSTimer>& b) {
    return a->next_ < b->next_;
  });
  for (const Ref<NSTimer>& t : due) {
    if (t->valid_ && is_due(*t)) {
      // The next slot after the one due: on time or early that is the
      // following one; late by more than an interval, the missed slots
      // are skipped.
      long long slot = (std::max(now, t->next_) - t->start_) / t->interval_ + 1;
      t->firings_ = slot - 1;
      t->next_ = t->start_ + slot * t->interval_;
      // Each firing has its own pool, as no event pass may come between
      // two firings to drain the run loop's.
      {
        ScopedAutoreleasePool pool;
        t->send();
      }
      if (!t->repeats_) t->invalidate();
    }
  }
}

std::size_t NSTimer::scheduled_count() { return Scheduled().size(); }
