#include "appkit/timer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr host::Instant kShortestInterval = 100;  // 0.1 ms

// The run loop's timers, each retained while it is scheduled.
std::vector<NSTimer*>& scheduled() {
  static std::vector<NSTimer*> timers;
  return timers;
}

}  // namespace

NSTimer::NSTimer(host::Instant start, host::Instant interval, NSObject* target, SEL selector,
                 NSObject* userInfo, bool repeats)
    : start_(start),
      interval_(interval),
      next_(start + interval),
      target_(target),
      selector_(selector),
      user_info_(userInfo),
      repeats_(repeats) {
  if (target_) target_->retain();
  if (user_info_) user_info_->retain();
}

NSTimer::~NSTimer() {
  if (target_) target_->release();
  if (user_info_) user_info_->release();
}

NSTimer* NSTimer::scheduledTimerWithTimeInterval(double seconds, NSObject* target, SEL selector,
                                                 NSObject* userInfo, bool repeats) {
  host::Instant interval = kShortestInterval;
  if (seconds * 1e6 > kShortestInterval) {
    interval = seconds < 1e9 ? std::llround(seconds * 1e6) : host::Instant{1'000'000'000'000'000};
  }
  auto* timer = new NSTimer(host::current().now(), interval, target, selector, userInfo, repeats);
  timer->retain();  // the run loop's reference
  scheduled().push_back(timer);
  return autoreleased(timer);
}

void NSTimer::invalidate() {
  if (!valid_) return;
  valid_ = false;
  NSObject* target = target_;
  NSObject* info = user_info_;
  target_ = nullptr;
  user_info_ = nullptr;
  if (target) target->release();
  if (info) info->release();
  auto& timers = scheduled();
  if (auto it = std::find(timers.begin(), timers.end(), this); it != timers.end()) {
    timers.erase(it);
    release();  // the run loop's reference; the caller's, if any, remains
  }
}

void NSTimer::fire() {
  if (!valid_) return;
  retain();
  send();
  if (!repeats_) invalidate();
  release();
}

void NSTimer::send() {
  if (!target_ || !selector_) return;
  if (!target_->performSelector(selector_, this)) {
    std::fprintf(stderr, "timer: %s does not answer %s\n", target_->className(),
                 sel_getName(selector_));
  }
}

host::Instant NSTimer::nextDueInstant() {
  host::Instant next = host::kForever;
  for (const NSTimer* t : scheduled()) next = std::min(next, t->next_);
  return next;
}

void NSTimer::fireDueTimers(host::Instant now) {
  // A firing may schedule or invalidate timers, so work from a retained
  // copy of the ones due now.
  std::vector<NSTimer*> due;
  for (NSTimer* t : scheduled()) {
    if (t->next_ <= now) due.push_back(static_cast<NSTimer*>(t->retain()));
  }
  std::stable_sort(due.begin(), due.end(),
                   [](const NSTimer* a, const NSTimer* b) { return a->next_ < b->next_; });
  for (NSTimer* t : due) {
    if (t->valid_ && t->next_ <= now) {
      // The next slot after now: on time that is the following one; late
      // by more than an interval, the missed slots are skipped.
      long long slot = (now - t->start_) / t->interval_ + 1;
      t->firings_ = slot - 1;
      t->next_ = t->start_ + slot * t->interval_;
      // Each firing has its own pool, as no event pass may come between
      // two firings to drain the run loop's.
      auto* pool = new NSAutoreleasePool();
      t->send();
      pool->release();
      if (!t->repeats_) t->invalidate();
    }
    t->release();
  }
}

std::size_t NSTimer::scheduledCount() { return scheduled().size(); }
