// What the shell's menus, commands and background timer cost: building the
// application menu (each change is shown on the host at once), matching a
// key press against the key equivalents, a control's dispatch through the
// command table, and how closely the 0.02 s frame timer keeps its slots on
// a real window system.
//
// Runs on the headless host, or on gtk with CAROMBLE_HOST=gtk and a display.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "appkit/date.h"
#include "appkit/text_field.h"
#include "foundation/ref.h"
#include "host/host.h"
#include "shell/trelkit.h"

namespace {

void Start() {
  static bool started = false;
  if (started) return;
  started = true;
  setenv("CAROMBLE_HOST", std::getenv("CAROMBLE_HOST") ? std::getenv("CAROMBLE_HOST") : "headless", 1);
  TrelInit();
  // A window, so a gtk host has a bar to rebuild on every change.
  TrelNewWindow(100, 100, 200, 100, "bench", true);
}

void BM_TrelApple(benchmark::State& state) {
  Start();
  for (auto _ : state) {
    TrelApple("About Caromble", nullptr);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TrelApple)->Unit(benchmark::kMicrosecond);

void BM_KeyEquivalentLookup(benchmark::State& state) {
  Start();
  TrelApple("About Caromble", nullptr);
  unsigned flags = NSEventModifierFlagCommand;
  for (auto _ : state) {
    // A key that matches nothing walks every item and submenu.
    benchmark::DoNotOptimize(NSApp->mainMenu()->item_for_key_equivalent("z", flags));
  }
}
BENCHMARK(BM_KeyEquivalentLookup);

void Nothing(const char*) {}

void BM_ViewActionWithTableOf(benchmark::State& state) {
  Start();
  CommandData.clear();
  std::vector<Ref<NSTextField>> fields;
  for (int i = 0; i < state.range(0); ++i) {
    fields.push_back(make<NSTextField>(NSMakeRect(0, 0, 10, 10)));
    fields.back()->setStringValue(NSString::stringWithUTF8String("42"));
    static std::int32_t sink;
    AppendCommandCallbackExt(fields.back().get(), "f", Nothing, nullptr, &sink, 3, nullptr);
  }
  NSTextField* last = fields.back().get();
  for (auto _ : state) gCommandController->viewAction(last);
  fields.clear();
  CommandData.clear();
}
BENCHMARK(BM_ViewActionWithTableOf)->Arg(1)->Arg(10)->Arg(100);

std::vector<host::Instant> g_firings;
void Tick() { g_firings.push_back(host::Current().now()); }

// Two seconds of the frame timer: firings counted, and how late the worst
// one came after its slot (start + n x 20 ms). On the headless host the
// virtual clock makes this exact; on gtk it is the real scheduling.
void BM_FrameTimerPacing(benchmark::State& state) {
  Start();
  for (auto _ : state) {
    g_firings.clear();
    host::Instant start = host::Current().now();
    TrelBackgroundWithDuration(Tick, 0.02);
    NSDate* until = NSDate::dateWithTimeIntervalSinceNow(2.0 + 1e-4);
    while (host::Current().now() < until->instant()) {
      NSApp->nextEventMatchingMask(NSEventMaskAny, until, NSDefaultRunLoopMode, true);
    }
    InternalBackgroundWithDuration(nullptr, nullptr, 0);
    host::Instant worst = 0;
    for (std::size_t i = 0; i < g_firings.size(); ++i) {
      worst = std::max(worst, g_firings[i] - (start + static_cast<host::Instant>(i + 1) * 20'000));
    }
    state.counters["firings"] = static_cast<double>(g_firings.size());
    state.counters["worst_late_us"] = static_cast<double>(worst);
  }
}
BENCHMARK(BM_FrameTimerPacing)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
