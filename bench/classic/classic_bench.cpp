// What one pass of caromble-classic's loop costs: the ball's two exclusive-
// or copies, the clock's box and text, and presenting the window, with the
// real front end on the headless host, whose virtual clock makes the tick
// wait free. A pass has one tick, 16.7 ms, to do it in.
#include <benchmark/benchmark.h>

#include <memory>

#include "event_loop.h"
#include "host/headless/headless_host.h"

namespace {

void BM_LoopPass(benchmark::State& state) {
  host::headless::Options options;
  options.end_after_script = false;
  host::Install(std::make_unique<host::headless::HeadlessHost>(options));
  // The first game without clicks: the ball bounces along its row and never
  // meets the target, so every pass is an ordinary step.
  StartClassic();
  for (auto _ : state) LoopPass();
  EndClassic();
  host::Install(nullptr);
}
BENCHMARK(BM_LoopPass);

}  // namespace
