/*
 * Checks the conversion from the host's microsecond clock to sixtieths of a second, and the
 * waiting and beeping built on a host. Tests that need a clock install a headless host at a chosen
 * time before calling the toolbox, then move it by hand, so no real time passes. The boundary
 * tests need no host, because they pass instants directly.
 */
#include "toolbox/ticks.h"

#include <gtest/gtest.h>

#include "headless_install.h"
#include "host/headless/headless_host.h"
#include "toolbox/sound.h"

namespace {

using host::headless::HeadlessHost;

TEST(Ticks, SixtiethsOfASecondOnTheHostClock) {
  HeadlessHost& h = InstallHeadless(0);
  EXPECT_EQ(TickCount(), 0u);
  h.clock().set(16'666);
  EXPECT_EQ(TickCount(), 0u);
  h.clock().set(16'667);
  EXPECT_EQ(TickCount(), 1u);
  h.clock().set(1'000'000);
  EXPECT_EQ(TickCount(), 60u);
  h.clock().set(3'600'000'000);
  EXPECT_EQ(TickCount(), 216'000u);
}

TEST(Ticks, TheMicrosecondCountIsTheWholeReading) {
  // Past the tick wrap, and between two ticks: neither is lost.
  HeadlessHost& h = InstallHeadless(71'582'788'266'667);
  EXPECT_EQ(MicrosecondCount(), 71'582'788'266'667);
  h.clock().advance_to(h.now() + 1'234'567);
  EXPECT_EQ(MicrosecondCount(), 71'582'789'501'234);
}

TEST(Ticks, TheCountWrapsAt32BitsAndDifferencesStayRight) {
  // 2^32 ticks are 71582788.2666... seconds.
  HeadlessHost& h = InstallHeadless(71'582'788'000'000);
  // 71'582'788 s × 60 is 16 ticks short of 2^32, so the second that follows carries the count past
  // zero to 44.
  std::uint32_t before = TickCount();
  EXPECT_EQ(before, 4'294'967'280u);
  h.clock().advance_to(h.now() + 1'000'000);
  std::uint32_t after = TickCount();
  EXPECT_LT(after, before);
  // Unsigned subtraction undoes the wrap: 44 - 4'294'967'280 is 60 modulo 2^32.
  EXPECT_EQ(after - before, 60u);
}

TEST(Ticks, BoundariesAreTheFirstInstantOfTheNextTick) {
  for (host::Instant t : {host::Instant{0}, host::Instant{1}, host::Instant{16'666},
                          host::Instant{16'667}, host::Instant{33'333}, host::Instant{33'334},
                          host::Instant{49'999}, host::Instant{50'000},
                          host::Instant{71'582'788'266'666}, host::Instant{999'999'999'999'999}}) {
    host::Instant next = NextTickBoundary(t);
    EXPECT_GT(next, t);
    EXPECT_EQ(TicksAt(next), TicksAt(t) + 1) << t;
    // Together with the line above this pins the boundary to one microsecond: from 16'667 it is
    // 33'334, as 33'333 still belongs to tick 1.
    EXPECT_EQ(TicksAt(next - 1), TicksAt(t)) << t;
  }
}

// A tick starts at the boundary that ended the one before, and a pacing
// wait begun anywhere in it ends at the same boundary.
TEST(Ticks, ATickStartsWhereTheOneBeforeEnded) {
  for (host::Instant t : {host::Instant{16'667}, host::Instant{20'000}, host::Instant{33'333},
                          host::Instant{33'334}, host::Instant{49'999}, host::Instant{50'000},
                          host::Instant{71'582'788'266'666}, host::Instant{999'999'999'999'999}}) {
    const host::Instant start = TickStart(t);
    EXPECT_LE(start, t);
    EXPECT_EQ(TicksAt(start), TicksAt(t)) << t;
    EXPECT_EQ(TicksAt(start - 1), TicksAt(t) - 1) << t;
    EXPECT_EQ(NextTickBoundary(start - 1), start) << t;
    EXPECT_EQ(NextTickBoundary(start), NextTickBoundary(t)) << t;
    // Tick lengths vary, as boundaries are rounded up to whole microseconds: 0, 16'667, 33'334 and
    // 50'000 lie 16'667, 16'667 and 16'666 apart.
    EXPECT_LE(NextTickBoundary(t) - start, kLongestTick) << t;
  }
  // Tick 0 is checked apart from the loop, which looks at start - 1 and so needs an earlier tick.
  EXPECT_EQ(TickStart(0), 0);
  EXPECT_EQ(TickStart(16'666), 0);
}

TEST(Ticks, WaitingForTheTickSleepsInTheHostToTheBoundary) {
  HeadlessHost& h = InstallHeadless(10'000);
  WaitForTickChange();
  EXPECT_EQ(h.now(), 16'667);
  // Begun exactly on a boundary, the wait runs through the whole next tick instead of returning at
  // once.
  WaitForTickChange();
  EXPECT_EQ(h.now(), 33'334);
  EXPECT_EQ(TickCount(), 2u);
}

TEST(Sound, SysBeepSoundsTheHostsBeep) {
  HeadlessHost& h = InstallHeadless(0);
  SysBeep(2);
  SysBeep(30);
  // One beep per call, whatever the argument: 2 and 30 together give two.
  EXPECT_EQ(h.beep_count(), 2);
  host::Install(nullptr);
}

}  // namespace
