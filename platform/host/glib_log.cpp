// GLib's and GTK's own messages go to stderr, all of them: stdout carries
// only the program's messages. (GLib's standard writer sends informational
// and debug messages to stdout.)
#include <glib.h>

#include <cstdio>

#include "host/host_backends_internal.h"
#include "handles/cairo_handles.h"
#include "handles/glib_handles.h"

namespace host {

namespace {

GLogWriterOutput WriteToStderr(GLogLevelFlags level, const GLogField* fields, gsize count,
                                 gpointer) {
  // Debug and informational messages stay quiet unless G_MESSAGES_DEBUG asks.
  if ((level & (G_LOG_LEVEL_DEBUG | G_LOG_LEVEL_INFO)) &&
      g_log_writer_default_would_drop(level, nullptr)) {
    return G_LOG_WRITER_HANDLED;
  }
  const GlibString line(g_log_writer_format_fields(level, fields, count, FALSE));
  std::fprintf(stderr, "%s\n", line.get());
  return G_LOG_WRITER_HANDLED;
}

void PrintToStderr(const gchar* text) { std::fputs(text, stderr); }

}  // namespace

void RouteGlibLogsToStderr() {
  static bool done = false;
  if (done) return;
  done = true;
  g_log_set_writer_func(WriteToStderr, nullptr, nullptr);
  g_set_print_handler(PrintToStderr);
}

}  // namespace host
