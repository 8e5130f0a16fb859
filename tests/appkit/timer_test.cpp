#include "appkit/timer.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "appkit/application.h"
#include "appkit/date.h"
#include "headless_install.h"
#include "host/headless/headless_host.h"

namespace {

using host::Instant;
using host::headless::HeadlessHost;

// A timer target that notes the host time of every firing and can be told
// to take a while (sleeping in the host) or to stop its timer.
class Ticker : public NSObject {
 public:
  bool respondsToSelector(SEL sel) const override { return sel == sel_registerName("tick:"); }
  bool performSelector(SEL sel, NSObject* argument) override {
    if (sel != sel_registerName("tick:")) return false;
    host::Host& h = host::Current();
    times.push_back(h.now());
    last_sender = argument;
    if (work > 0) h.sleep_until(h.now() + work);
    if (stop_after && times.size() == stop_after) static_cast<NSTimer*>(argument)->invalidate();
    return true;
  }
  std::vector<Instant> times;
  NSObject* last_sender = nullptr;
  Instant work = 0;
  std::size_t stop_after = 0;
};

class TimerTest : public testing::Test {
 protected:
  void TearDown() override {
    EXPECT_EQ(NSTimer::scheduled_count(), 0u) << "a test left a timer running";
    ticker_.reset();
    pool_.reset();
    host::Install(nullptr);
  }
  std::optional<ScopedAutoreleasePool> pool_{std::in_place};
  Ref<Ticker> ticker_ = make<Ticker>();
};

NSApplication* App() { return NSApplication::sharedApplication(); }

TEST_F(TimerTest, TimersFireInsideTheEventWaitOnAnAbsoluteSchedule) {
  // The quit comes just after the 50th firing (script input due at the
  // same instant as a timer would come first).
  InstallHeadless(7'000'000, "1.001 quit\n");
  // Each firing takes 7 ms of the 20: later firings must not slide.
  ticker_->work = 7'000;
  NSTimer* timer = NSTimer::scheduledTimerWithTimeInterval(
      0.02, ticker_.get(), sel_registerName("tick:"), nullptr, true);
  NSEvent* event = App()->nextEventMatchingMask(NSEventMaskAny, NSDate::distantFuture(),
                                                NSDefaultRunLoopMode, true);
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(event->host_event().kind, host::EventKind::kQuitRequest);
  ASSERT_EQ(ticker_->times.size(), 50u);
  for (std::size_t n = 0; n < ticker_->times.size(); ++n) {
    EXPECT_EQ(ticker_->times[n], 7'000'000 + Instant(n + 1) * 20'000) << n;
  }
  EXPECT_EQ(ticker_->last_sender, timer);
  timer->invalidate();
}

TEST_F(TimerTest, FiveHundredFiringsDoNotDrift) {
  InstallHeadless(0, "10.001 quit\n");
  ticker_->work = 19'000;
  NSTimer* timer = NSTimer::scheduledTimerWithTimeInterval(
      0.02, ticker_.get(), sel_registerName("tick:"), nullptr, true);
  App()->nextEventMatchingMask(NSEventMaskAny, NSDate::distantFuture(), NSDefaultRunLoopMode,
                               true);
  ASSERT_EQ(ticker_->times.size(), 500u);
  EXPECT_EQ(ticker_->times.back(), 10'000'000);
  timer->invalidate();
}

TEST_F(TimerTest, ALateTimerFiresOnceAndSkipsTheFiringsItMissed) {
  HeadlessHost& h = InstallHeadless(0);
  NSTimer* timer = NSTimer::scheduledTimerWithTimeInterval(
      0.02, ticker_.get(), sel_registerName("tick:"), nullptr, true);
  h.sleep_until(30'000);  // late by 10 ms: less than an interval
  NSTimer::fire_due_timers(h.now());
  EXPECT_EQ(timer->fire_instant(), 40'000);
  h.sleep_until(105'000);  // the slots at 40, 60, 80 and 100 ms have passed
  NSTimer::fire_due_timers(h.now());
  EXPECT_EQ(ticker_->times, (std::vector<Instant>{30'000, 105'000}));
  EXPECT_EQ(timer->fire_instant(), 120'000);
  EXPECT_EQ(NSTimer::next_due_instant(), 120'000);
  timer->invalidate();
  EXPECT_EQ(NSTimer::next_due_instant(), host::kForever);
}

TEST_F(TimerTest, OneShotAndInvalidatedTimersStopAndLetGoOfTheirTarget) {
  HeadlessHost& h = InstallHeadless(0);
  std::size_t refs = ticker_->retainCount();
  // Kept to look at afterwards.
  const Ref<NSTimer> once = retained(NSTimer::scheduledTimerWithTimeInterval(
      0.5, ticker_.get(), sel_registerName("tick:"), nullptr, false));
  EXPECT_EQ(ticker_->retainCount(), refs + 1);
  h.sleep_until(2'000'000);
  NSTimer::fire_due_timers(h.now());
  NSTimer::fire_due_timers(h.now());
  EXPECT_EQ(ticker_->times.size(), 1u);
  EXPECT_FALSE(once->isValid());
  EXPECT_EQ(ticker_->retainCount(), refs);

  ticker_->times.clear();
  ticker_->stop_after = 3;  // the third firing invalidates the timer
  NSTimer::scheduledTimerWithTimeInterval(0.01, ticker_.get(), sel_registerName("tick:"), nullptr,
                                          true);
  for (int i = 0; i < 10; ++i) {
    h.sleep_until(h.now() + 10'000);
    NSTimer::fire_due_timers(h.now());
  }
  EXPECT_EQ(ticker_->times.size(), 3u);
  EXPECT_EQ(NSTimer::scheduled_count(), 0u);
}

TEST_F(TimerTest, TheWaitEndsAtItsDateWithTheTimersDueBeforeIt) {
  HeadlessHost& h = InstallHeadless(0);
  NSTimer* timer = NSTimer::scheduledTimerWithTimeInterval(
      0.1, ticker_.get(), sel_registerName("tick:"), nullptr, true);
  EXPECT_EQ(App()->nextEventMatchingMask(NSEventMaskAny, NSDate::dateWithTimeIntervalSinceNow(0.35),
                                         NSDefaultRunLoopMode, true),
            nullptr);
  EXPECT_EQ(h.now(), 350'000);
  EXPECT_EQ(ticker_->times.size(), 3u);
  // No date only polls.
  EXPECT_EQ(App()->nextEventMatchingMask(NSEventMaskAny, nullptr, NSDefaultRunLoopMode, true),
            nullptr);
  EXPECT_EQ(h.now(), 350'000);
  timer->invalidate();
}

}  // namespace
