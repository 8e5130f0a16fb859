// What the window system's part of a frame costs on the headless host: one
// redraw of the game's 512 × 342 window (fresh state, white background, the
// view's drawing, the present) at device scale 1 and 2, and one click from
// the host to a view's handler.
#include <benchmark/benchmark.h>

#include "appkit/application.h"
#include "cg/cg_context.h"
#include "foundation/object.h"
#include "host/headless/headless_host.h"
#include "shell/trelkit.h"

namespace {

void FillSomething(NSView*, CGContextRef c, CGRect, void*) {
  CGContextSetRGBFillColor(c, 0.2f, 0.4f, 0.6f, 1);
  CGContextFillRect(c, CGRectMake(16, 16, 480, 300));
}

long g_clicks = 0;
void CountClick(NSView*, CGPoint, SInt32, void*) { ++g_clicks; }

// The host takes ownership through the moved unique_ptr, so the pointer handed back is only
// borrowed: callers post events through it and must not delete it or use it once another host is
// installed.
host::headless::HeadlessHost* Install(int scale) {
  auto h = std::make_unique<host::headless::HeadlessHost>(
      host::headless::Options{.end_after_script = false, .scale = scale});
  auto* raw = h.get();
  host::Install(std::move(h));
  return raw;
}

void RedrawGameWindow(benchmark::State& state) {
  {
    // The inner block closes the pool before the host is removed below, so objects autoreleased
    // during the run are let go while their host is still installed.
    ScopedAutoreleasePool pool;
    Install(static_cast<int>(state.range(0)));
    NSWindow* w = TrelNewWindow(0, 0, 512, 342, "", true);
    auto* view = static_cast<TrelView*>(w->contentView());
    TrelSetViewHandler(view, nullptr, nullptr, FillSomething, nullptr);
    for (auto _ : state) {
      // Each pass marks the whole window again, since the display call on the next line is for
      // windows that need drawing.
      TrelInvalWindow(w);
      NSWindow::display_windows_needing_display();
    }
    w->close();
  }
  host::Install(nullptr);
}
// The argument becomes the host's scale: at 2, the 512 × 342 window covers 1024 × 684 device
// pixels.
BENCHMARK(RedrawGameWindow)->Arg(1)->Arg(2)->ArgName("scale")->Unit(benchmark::kMicrosecond);

void ClickToHandler(benchmark::State& state) {
  {
    ScopedAutoreleasePool pool;
    host::headless::HeadlessHost* h = Install(1);
    NSApplication* app = NSApplication::sharedApplication();
    NSWindow* w = TrelNewWindow(0, 0, 512, 342, "", true);
    TrelSetViewHandler(static_cast<TrelView*>(w->contentView()), CountClick, nullptr, nullptr,
                       nullptr);
    host::InputEvent click;
    click.kind = host::EventKind::kMouseDown;
    // The event names its target by the host's window, so the window must exist before the click
    // is filled in.
    click.window = w->host_window();
    click.x = 100;
    click.y = 50;
    click.button = 1;
    for (auto _ : state) {
      ScopedAutoreleasePool inner;
      h->post(click);
      // One posted click may yield several events or none, so the queue is drained until null
      // comes back.
      while (NSEvent* e = app->nextEventMatchingMask(NSEventMaskAny, nullptr, nullptr, true)) {
        app->sendEvent(e);
      }
    }
    state.counters["clicks"] =
        benchmark::Counter(static_cast<double>(g_clicks), benchmark::Counter::kIsRate);
    w->close();
  }
  host::Install(nullptr);
}
BENCHMARK(ClickToHandler);

}  // namespace
