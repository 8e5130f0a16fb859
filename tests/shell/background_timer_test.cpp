#include "shell/background_timer.h"

#include <gtest/gtest.h>

#include <vector>

#include "appkit/date.h"
#include "appkit/timer.h"
#include "host/headless/headless_host.h"
#include "shell/trelkit.h"
#include "trelkit_state.h"

namespace {

std::vector<host::Instant> g_plain, g_other;
std::vector<double> g_seconds;

void Plain() { g_plain.push_back(host::Current().now()); }
void Other() { g_other.push_back(host::Current().now()); }
void WithTime(double seconds) { g_seconds.push_back(seconds); }

class BackgroundTimer : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    host::Install(std::make_unique<host::headless::HeadlessHost>(
        host::headless::Options{.end_after_script = false}));
  }
  void SetUp() override {
    g_plain.clear();
    g_other.clear();
    g_seconds.clear();
    RestartTrelkit();
  }
  void TearDown() override { ResetTrelkitState(); }
  // Lets the run loop wait for `seconds` of (virtual) time, and a little
  // more, so a firing due at the very end is in.
  static void run_for(double seconds) {
    ScopedAutoreleasePool pool;
    NSApp->nextEventMatchingMask(NSEventMaskAny, NSDate::dateWithTimeIntervalSinceNow(seconds + 1e-4),
                                 NSDefaultRunLoopMode, true);
  }
};

TEST_F(BackgroundTimer, CallsTheProcedureAtItsIntervalWithoutDrift) {
  host::Instant start = host::Current().now();
  TrelBackgroundWithDuration(Plain, 0.02);
  run_for(10.0);
  ASSERT_EQ(g_plain.size(), 500u);
  // Every firing on its slot of an absolute schedule.
  for (std::size_t i = 0; i < g_plain.size(); ++i) {
    EXPECT_EQ(g_plain[i], start + static_cast<host::Instant>(i + 1) * 20'000) << i;
  }
}

TEST_F(BackgroundTimer, ASecondRequestReplacesTheFirst) {
  TrelBackgroundWithDuration(Plain, 0.02);
  run_for(0.1);
  EXPECT_EQ(g_plain.size(), 5u);
  TrelBackgroundWithDuration(Other, 0.25);
  run_for(1.0);
  EXPECT_EQ(g_plain.size(), 5u);
  EXPECT_EQ(g_other.size(), 4u);
  EXPECT_EQ(NSTimer::scheduled_count(), 1u);
}

TEST_F(BackgroundTimer, ARequestWithNoCallbacksStopsTheCalls) {
  TrelBackgroundWithDuration(Plain, 0.02);
  run_for(0.1);
  InternalBackgroundWithDuration(nullptr, nullptr, 0.02);
  EXPECT_EQ(gTimer, nullptr);
  EXPECT_EQ(NSTimer::scheduled_count(), 0u);
  run_for(1.0);
  EXPECT_EQ(g_plain.size(), 5u);
}

TEST_F(BackgroundTimer, TheSecondFormReceivesTheRisingClockAfterTheFirst) {
  InternalBackgroundWithDuration(nullptr, WithTime, 0.05);
  run_for(0.5);
  ASSERT_EQ(g_seconds.size(), 10u);
  for (std::size_t i = 1; i < g_seconds.size(); ++i) {
    EXPECT_NEAR(g_seconds[i] - g_seconds[i - 1], 0.05, 1e-9);
  }
  // With both set, the plain one runs first at each firing.
  InternalBackgroundWithDuration(Plain, WithTime, 0.05);
  run_for(0.05);
  EXPECT_EQ(g_plain.size(), 1u);
  EXPECT_EQ(g_seconds.size(), 11u);
}

// The first callback hands the timer to a procedure that takes the time,
// at another interval: that procedure first runs at its own first firing,
// not straight away within the firing that made the request.
void HandOver() {
  g_plain.push_back(host::Current().now());
  InternalBackgroundWithDuration(nullptr, WithTime, 0.1);
}

TEST_F(BackgroundTimer, AReplacementMadeByTheFirstCallbackWaitsForItsOwnFiring) {
  TrelBackgroundWithDuration(HandOver, 0.02);
  run_for(0.02);
  ASSERT_EQ(g_plain.size(), 1u);
  EXPECT_TRUE(g_seconds.empty()) << "the new procedure ran inside the old firing";
  run_for(0.1);
  EXPECT_EQ(g_plain.size(), 1u);
  EXPECT_EQ(g_seconds.size(), 1u);
}

}  // namespace
