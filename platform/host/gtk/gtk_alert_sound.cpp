#include "host/gtk/gtk_alert_sound_internal.h"

#include <canberra-gtk.h>
#include <gtk/gtk.h>

namespace host::gtk {

SoundPlayer canberra_player() {
  return [](const SoundRequest& request) {
    // The context is libcanberra's own, kept for the screen; it already
    // names the program to the sound server.
    ca_context* context = ca_gtk_context_get();
    if (!context) return false;
    return ca_context_play(context, 0, CA_PROP_EVENT_ID, request.event_id.c_str(),
                           CA_PROP_EVENT_DESCRIPTION, request.description.c_str(),
                           nullptr) == CA_SUCCESS;
  };
}

void AlertSound::play() {
  // The window system's bell event: a theme without it falls back to its
  // plain "bell".
  const SoundRequest request{"bell-window-system", "Alert"};
  if (player_ && player_(request)) return;
  gdk_display_beep(gdk_display_get_default());
}

}  // namespace host::gtk
