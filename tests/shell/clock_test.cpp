#include "shell/clock.h"

#include <gtest/gtest.h>

#include "headless_install.h"
#include "host/headless/headless_host.h"
#include "trelkit_state.h"

namespace {

using host::headless::HeadlessHost;

// The first reading before any reset is the origin.
TEST(TrelSeconds, TheFirstReadingIsTheOriginAndCountsOnFromThere) {
  ResetTrelkitState();
  HeadlessHost& h = InstallHeadless(3'000'000);
  EXPECT_EQ(TrelSeconds(), 0.0);
  h.sleep_until(3'250'000);
  EXPECT_EQ(TrelSeconds(), 0.25);
  h.sleep_until(13'000'001);
  EXPECT_DOUBLE_EQ(TrelSeconds(), 10.000001);
}

TEST(TrelSeconds, AResetMakesNowTheOriginToTheMicrosecond) {
  HeadlessHost& h = InstallHeadless(500'000);
  TrelResetTime();
  EXPECT_EQ(TrelSeconds(), 0.0);
  h.sleep_until(500'001);
  EXPECT_DOUBLE_EQ(TrelSeconds(), 0.000001);
  // Microseconds that borrow from the seconds.
  h.clock().set(999'999);
  TrelResetTime();
  h.clock().set(1'000'001);
  EXPECT_DOUBLE_EQ(TrelSeconds(), 0.000002);
}

TEST(TrelSeconds, ReadingsPastThe32BitSecondsKeepIncreasing) {
  // Beyond 2^31 seconds a clock kept in signed 32-bit seconds has wrapped.
  const host::Instant near_wrap = (host::Instant{1} << 31) * 1'000'000 - 2'000'000;
  HeadlessHost& h = InstallHeadless(near_wrap);
  TrelResetTime();
  double last = -1;
  for (int step = 0; step < 8; ++step) {
    h.sleep_until(h.now() + 700'000);
    double now = TrelSeconds();
    EXPECT_GT(now, last);
    last = now;
  }
  EXPECT_NEAR(last, 5.6, 1e-9);
  host::Install(nullptr);
}

}  // namespace
