// SIGTERM and SIGINT (Ctrl+C in a terminal) as termination events, so the
// program leaves through its quit protocol instead of dying on the spot.
// GLib turns the signal into a main-context source; nothing runs inside the
// signal handler itself.
#include <glib-unix.h>

#include <csignal>

#include "host/gtk/gtk_host_internal.h"

namespace host::gtk {

namespace {

gboolean on_signal(gpointer data) {
  InputEvent e;
  e.kind = EventKind::kTerminate;
  static_cast<GtkHost*>(data)->queue(std::move(e));
  return G_SOURCE_CONTINUE;
}

}  // namespace

void add_signal_sources(GtkHost& host, guint (&sources)[2]) {
  sources[0] = g_unix_signal_add(SIGTERM, on_signal, &host);
  sources[1] = g_unix_signal_add(SIGINT, on_signal, &host);
}

}  // namespace host::gtk
