#include "host/gtk/gtk_alert_sound_internal.h"

#include <canberra-gtk.h>
#include <gtk/gtk.h>

#include <memory>

namespace host::gtk {

namespace {

struct Task {
  SoundPlayer player;
  SoundRequest request;
};

gboolean ring_display_bell(gpointer) {
  gdk_display_beep(gdk_display_get_default());
  return G_SOURCE_REMOVE;
}

}  // namespace

void finish_sound_worker(GThreadPool* worker) { g_thread_pool_free(worker, FALSE, TRUE); }

SoundPlayer canberra_player() {
  // The context is libcanberra's own, kept for the screen, made here on the
  // main thread; it already names the program to the sound server.
  ca_context* context = ca_gtk_context_get();
  return [context](const SoundRequest& request) {
    if (!context) return false;
    return ca_context_play(context, 0, CA_PROP_EVENT_ID, request.event_id.c_str(),
                           CA_PROP_EVENT_DESCRIPTION, request.description.c_str(),
                           nullptr) == CA_SUCCESS;
  };
}

AlertSound::AlertSound()
    : player_(canberra_player()),
      // One thread, so requests are made one after the other, in order.
      worker_(g_thread_pool_new(request, nullptr, 1, FALSE, nullptr)) {}

AlertSound::~AlertSound() = default;

void AlertSound::play() {
  // The window system's bell event: a theme without it falls back to its
  // plain "bell".
  g_thread_pool_push(worker_.get(), new Task{player_, {"bell-window-system", "Alert"}}, nullptr);
}

void AlertSound::request(gpointer data, gpointer) {
  std::unique_ptr<Task> task(static_cast<Task*>(data));
  if (task->player && task->player(task->request)) return;
  // An idle source of the main context, never a call from this thread.
  g_idle_add(ring_display_bell, nullptr);
}

}  // namespace host::gtk
