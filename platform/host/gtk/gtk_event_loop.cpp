// The gtk backend's waiting: iterations of GLib's default main context,
// which dispatch the window system's events (queued as host events), paint
// windows and deliver signals. A source with a ready time on the monotonic
// clock wakes the iteration at the deadline to the microsecond.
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

// The window system keeps running while the program sleeps, so windows are
// painted and input is queued; the queued input waits for the next wait.
void GtkHost::sleep_until(Instant deadline) {
  iterate_until(deadline, [] { return false; });
}

}  // namespace host::gtk
