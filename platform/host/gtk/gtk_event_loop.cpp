// The gtk backend's waiting: iterations of GLib's default main context,
// which dispatch the window system's events (queued as host events), paint
// windows and deliver signals. A source with a ready time on the monotonic
// clock wakes the iteration at the deadline to the microsecond. A pacing
// sleep, no longer than a frame, is a sleep on the clock instead.
#include <time.h>

#include <cerrno>

#include "host/gtk/gtk_host_internal.h"
#include "handles/cairo_handles.h"
#include "handles/glib_handles.h"

namespace host::gtk {

namespace {

gboolean DispatchDeadline(GSource*, GSourceFunc callback, gpointer data) {
  return callback(data);
}

GSourceFuncs kDeadlineFuncs = {nullptr, nullptr, DispatchDeadline, nullptr, nullptr, nullptr};

gboolean OnDeadline(gpointer fired) {
  *static_cast<bool*>(fired) = true;
  return G_SOURCE_REMOVE;
}

// Enough to empty the queue of pending work without letting a source that
// is always ready hold a poll forever.
constexpr int kPollIterations = 64;

// The longest sleep taken on the clock alone: a frame at 50 a second,
// longer than the pacing to the next tick ever sleeps.
constexpr Instant kClockSleep = 20'000;

// Sleeps until `deadline` on the monotonic clock GLib's time reads, to the
// microsecond; a signal's handler may run meanwhile.
void SleepOnClock(Instant deadline) {
  timespec at{};
  at.tv_sec = static_cast<time_t>(deadline / 1'000'000);
  at.tv_nsec = static_cast<long>(deadline % 1'000'000 * 1000);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
  }
}

}  // namespace

template <class Done>
void GtkHost::iterate_until(Instant deadline, Done done) {
  GMainContext* context = g_main_context_default();
  if (deadline <= now()) {
    for (int i = 0; i < kPollIterations && !done() && g_main_context_iteration(context, FALSE); ++i) {
    }
    return;
  }
  bool fired = false;
  GlibSource timer;
  if (deadline != kForever) {
    timer.reset(g_source_new(&kDeadlineFuncs, sizeof(GSource)));
    g_source_set_ready_time(timer.get(), deadline);
    g_source_set_callback(timer.get(), OnDeadline, &fired, nullptr);
    g_source_attach(timer.get(), context);
  }
  while (!done() && !fired && now() < deadline) g_main_context_iteration(context, TRUE);
  // Taken off the loop here, before `fired` goes; the handle drops the last
  // reference.
  if (timer) g_source_destroy(timer.get());
}

bool GtkHost::wait(Instant deadline, InputEvent& out) {
  if (queue_.empty()) iterate_until(deadline, [this] { return !queue_.empty(); });
  if (queue_.empty()) return false;
  out = std::move(queue_.front());
  queue_.pop_front();
  return true;
}

bool GtkHost::wait_within(Instant earliest, Instant deadline, InputEvent& out) {
  const Instant t = now();
  return wait(earliest <= t ? t : deadline, out);
}

// The window system keeps running while the program sleeps, so windows are
// painted and input is queued; the queued input waits for the next wait.
// A short sleep (pacing to the next tick) leaves the window system's work
// until it ends and then does it all, so that it costs one wake-up rather
// than one more for each event, paint or reply that comes meanwhile.
void GtkHost::sleep_until(Instant deadline) {
  const Instant t = now();
  if (deadline > t && deadline - t <= kClockSleep) {
    SleepOnClock(deadline);
    iterate_until(now(), [] { return false; });
    return;
  }
  iterate_until(deadline, [] { return false; });
}

}  // namespace host::gtk
