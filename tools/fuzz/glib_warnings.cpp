/*
 * Ends the process on a GLib warning, critical or error, whichever of GLib's two logging routes it
 * takes; both handlers filter by level and meet in End.
 */
#include "glib_warnings.h"

#include <glib.h>

#include <cstdio>
#include <cstdlib>

namespace fuzz {

namespace {

constexpr int kFatal = G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING;

// abort(), not GLib's own breakpoint trap: libFuzzer catches SIGABRT and
// keeps the input that caused it.
void End(const char* domain, const char* message) {
  // Either pointer may be null, as when a structured message lacks that field, and %s must not be
  // given null.
  std::fprintf(stderr, "%s: %s\n", domain ? domain : "GLib", message ? message : "");
  std::abort();
}

void OnMessage(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer) {
  if (level & kFatal) End(domain, message);
}

GLogWriterOutput OnStructuredMessage(GLogLevelFlags level, const GLogField* fields, gsize count,
                                     gpointer) {
  if (level & kFatal) {
    const char* domain = nullptr;
    const char* message = nullptr;
    for (gsize i = 0; i < count; ++i) {
      if (g_strcmp0(fields[i].key, "GLIB_DOMAIN") == 0)
        domain = static_cast<const char*>(fields[i].value);
      if (g_strcmp0(fields[i].key, "MESSAGE") == 0)
        message = static_cast<const char*>(fields[i].value);
    }
    End(domain, message);
  }
  // Lesser messages are dropped: reporting them handled keeps GLib from passing them to its
  // fallback writer.
  return G_LOG_WRITER_HANDLED;
}

}  // namespace

void MakeGLibWarningsFatal() {
  g_log_set_default_handler(OnMessage, nullptr);
  // GLib accepts a writer function only once per process, so call this once, at start-up.
  g_log_set_writer_func(OnStructuredMessage, nullptr, nullptr);
}

}  // namespace fuzz
