// SIGTERM and SIGINT (Ctrl+C in a terminal) as termination events, so the
// program leaves through its quit protocol instead of dying on the spot.
// The handler only writes a byte to a pipe, which a main-context source
// reads. It is installed for one delivery: the same signal again, while the
// quit it asked for is still pending (a close handler postponed it, or the
// program is busy), ends the program at once the usual way, with status
// 128 + the signal's number.
#include <fcntl.h>
#include <glib-unix.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "host/gtk/gtk_host_internal.h"

namespace host::gtk {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT};

// The pipe's write end, the only state the handler touches.
volatile std::sig_atomic_t g_wake_fd = -1;

extern "C" void WakeForTerminationSignal(int) {
  const int saved = errno;
  const char byte = 1;
  if (write(g_wake_fd, &byte, 1) < 0) {
    // Full: a termination is already waiting to be read.
  }
  errno = saved;
}

gboolean OnWake(gint fd, GIOCondition, gpointer data) {
  char bytes[16];
  bool signalled = false;
  while (read(fd, bytes, sizeof bytes) > 0) signalled = true;
  if (signalled) {
    InputEvent e;
    e.kind = EventKind::kTerminate;
    static_cast<GtkHost*>(data)->queue(std::move(e));
  }
  return G_SOURCE_CONTINUE;
}

}  // namespace

SignalWatch::SignalWatch(GtkHost& host) {
  if (!g_unix_open_pipe(pipe_, FD_CLOEXEC, nullptr)) return;
  fcntl(pipe_[0], F_SETFL, O_NONBLOCK);
  fcntl(pipe_[1], F_SETFL, O_NONBLOCK);
  g_wake_fd = pipe_[1];
  source_ = g_unix_fd_add(pipe_[0], G_IO_IN, OnWake, &host);
  struct sigaction action {};
  action.sa_handler = WakeForTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  for (int s : kSignals) sigaction(s, &action, nullptr);
}

SignalWatch::~SignalWatch() {
  if (source_ == 0) return;
  for (int s : kSignals) std::signal(s, SIG_DFL);
  g_source_remove(source_);
  g_wake_fd = -1;
  close(pipe_[0]);
  close(pipe_[1]);
}

}  // namespace host::gtk
