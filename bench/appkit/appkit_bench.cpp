// The event loop's own cost on the headless host, where waiting costs
// nothing: how fast the virtual clock runs a game-like timer, and what one
// pass of the shell's loop costs.
#include <benchmark/benchmark.h>

#include "appkit/application.h"
#include "appkit/date.h"
#include "appkit/timer.h"
#include "foundation/object.h"
#include "foundation/ref.h"
#include "foundation/text_conversion.h"
#include "host/headless/headless_host.h"

namespace {

class Counter : public NSObject {
 public:
  bool respondsToSelector(SEL sel) const override { return sel == sel_registerName("tick:"); }
  bool performSelector(SEL, NSObject*) override {
    ++ticks;
    return true;
  }
  long ticks = 0;
};

// Ten virtual minutes of a 50 Hz timer firing inside the event wait: the
// 30000 firings a ten-minute game makes.
void TenMinutesOfFrameTimer(benchmark::State& state) {
  {
    ScopedAutoreleasePool pool;
    NSApplication* app = NSApplication::sharedApplication();
    const Ref<Counter> counter = make<Counter>();
    for (auto _ : state) {
      auto script = std::get<std::vector<host::headless::ScriptAction>>(
          host::headless::ParseScript("600 quit\n"));
      host::Install(std::make_unique<host::headless::HeadlessHost>(
          host::headless::Options{.script = script, .end_after_script = false}));
      NSTimer* timer = NSTimer::scheduledTimerWithTimeInterval(
          0.02, counter.get(), sel_registerName("tick:"), nullptr, true);
      {
        ScopedAutoreleasePool inner;
        benchmark::DoNotOptimize(app->nextEventMatchingMask(NSEventMaskAny, NSDate::distantFuture(),
                                                            NSDefaultRunLoopMode, true));
      }
      timer->invalidate();
    }
    state.counters["firings"] =
        benchmark::Counter(static_cast<double>(counter->ticks), benchmark::Counter::kIsRate);
  }
  host::Install(nullptr);
}
BENCHMARK(TenMinutesOfFrameTimer)->Unit(benchmark::kMillisecond);

// The conversions the menus and windows make for every title.
void TextRoundTrip(benchmark::State& state) {
  ScopedAutoreleasePool pool;
  const std::string title = "About Caromble \xE2\x80\xA6";
  for (auto _ : state) {
    ScopedAutoreleasePool inner;
    benchmark::DoNotOptimize(NSStringToString(StringToNSString(title)));
  }
}
BENCHMARK(TextRoundTrip);

}  // namespace
