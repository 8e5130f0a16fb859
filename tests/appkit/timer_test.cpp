#include "appkit/timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "appkit/application.h"
#include "appkit/date.h"
#include "headless_install.h"
#include "host/headless/headless_host.h"
#include "host/headless/script.h"
#include "toolbox/ticks.h"

namespace {

using host::Instant;
using host::headless::HeadlessHost;

// The headless host's virtual clock and script, but woken as the gtk host
// is: a wait that may end early only polls once its earliest instant has
// passed. It counts its wake-ups: the waits and sleeps that moved the
// clock on.
class WakingHost : public HeadlessHost {
 public:
  using HeadlessHost::HeadlessHost;
  bool wait(Instant deadline, host::InputEvent& out) override {
    return counted([&] { return HeadlessHost::wait(deadline, out); });
  }
  bool wait_within(Instant earliest, Instant deadline, host::InputEvent& out) override {
    return counted([&] { return HeadlessHost::wait(earliest <= now() ? now() : deadline, out); });
  }
  void sleep_until(Instant deadline) override {
    counted([&] {
      HeadlessHost::sleep_until(deadline);
      return true;
    });
  }
  int wakes() const { return wakes_; }

 private:
  template <class Call>
  bool counted(Call call) {
    const Instant before = now();
    ++depth_;
    const bool result = call();
    --depth_;
    if (depth_ == 0 && now() > before) ++wakes_;
    return result;
  }
  int depth_ = 0;
  int wakes_ = 0;
};

// Installs a headless host (one that wakes as the gtk host does, when
// `waking`) whose clock starts at `start`, with `script`.
HeadlessHost& InstallHost(bool waking, Instant start, const std::string& script) {
  host::headless::Options options{.clock_start = start, .end_after_script = false};
  options.script = std::get<std::vector<host::headless::ScriptAction>>(
      host::headless::ParseScript(script));
  std::unique_ptr<HeadlessHost> h = waking ? std::make_unique<WakingHost>(std::move(options))
                                           : std::make_unique<HeadlessHost>(std::move(options));
  HeadlessHost& ref = *h;
  host::Install(std::move(h));
  return ref;
}

// A timer target that steps as the game's frame does: it reads the tick
// count and sleeps in the host until the count changes. It notes when each
// firing came, when it was due, and when its step was.
class PacedStepper : public NSObject {
 public:
  bool respondsToSelector(SEL sel) const override { return sel == sel_registerName("step:"); }
  bool performSelector(SEL sel, NSObject* argument) override {
    if (sel != sel_registerName("step:")) return false;
    host::Host& h = host::Current();
    fired.push_back(h.now());
    due.push_back(due_next);
    due_next = static_cast<NSTimer*>(argument)->fire_instant();
    const std::uint32_t t = TickCount();
    while (TickCount() == t) WaitForTickChange();
    steps.push_back(h.now());
    return true;
  }
  std::vector<Instant> fired, due, steps;
  Instant due_next = 0;
};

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

// A firing that paces itself to the next tick steps at the same instants
// whether the host wakes for the timer or fires it early in the wake-up of
// the step before: the schedule stays absolute, no firing is skipped, none
// comes before its tick, and the host wakes once a tick instead of twice a
// firing.
TEST_F(TimerTest, AFiringPacedToTheTickStepsOnTimeInOneWakeUpATick) {
  std::vector<Instant> steps[2];
  for (bool waking : {false, true}) {
    SCOPED_TRACE(waking ? "waking early" : "waking on time");
    // An odd start, so the timer's slots fall anywhere in their ticks.
    constexpr Instant kStart = 7'003'210;
    HeadlessHost& h = InstallHost(waking, kStart, "1.001 quit\n");
    const Ref<PacedStepper> stepper = make<PacedStepper>();
    NSTimer* timer = NSTimer::scheduledTimerWithTimeInterval(
        0.02, stepper.get(), sel_registerName("step:"), nullptr, true);
    stepper->due_next = timer->fire_instant();
    NSEvent* event = App()->nextEventMatchingMask(NSEventMaskAny, NSDate::distantFuture(),
                                                  NSDefaultRunLoopMode, true);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->host_event().kind, host::EventKind::kQuitRequest);
    ASSERT_EQ(stepper->fired.size(), 50u);
    for (std::size_t n = 0; n < stepper->fired.size(); ++n) {
      const Instant due = kStart + Instant(n + 1) * 20'000;
      EXPECT_EQ(stepper->due[n], due) << n;
      EXPECT_LE(stepper->fired[n], due) << n;
      EXPECT_GE(stepper->fired[n], TickStart(due)) << n;
      EXPECT_EQ(stepper->steps[n], NextTickBoundary(due)) << n;
    }
    steps[waking] = stepper->steps;
    if (waking) {
      // Six ticks of a tenth of a second hold five steps and one firing
      // that could not be brought forward into the tick before it.
      EXPECT_LE(static_cast<WakingHost&>(h).wakes(), 61);
    }
    timer->invalidate();
  }
  EXPECT_EQ(steps[0], steps[1]);
}

// Slots less than a tick apart, and a date to wait for, are kept to the
// microsecond by a host that could end its wait early.
TEST_F(TimerTest, ShortIntervalsAndDatesAreKeptOnAHostThatWakesEarly) {
  HeadlessHost& h = InstallHost(true, 5'000, "");
  NSTimer* timer = NSTimer::scheduledTimerWithTimeInterval(
      0.01, ticker_.get(), sel_registerName("tick:"), nullptr, true);
  EXPECT_EQ(App()->nextEventMatchingMask(NSEventMaskAny, NSDate::dateWithTimeIntervalSinceNow(0.0555),
                                         NSDefaultRunLoopMode, true),
            nullptr);
  EXPECT_EQ(h.now(), 60'500);
  EXPECT_EQ(ticker_->times, (std::vector<Instant>{15'000, 25'000, 35'000, 45'000, 55'000}));
  timer->invalidate();
}

}  // namespace
