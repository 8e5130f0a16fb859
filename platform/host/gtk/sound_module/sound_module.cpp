// The sound module: libcanberra behind the table of sound_module_interface.h.
#include <canberra-gtk.h>

#include "sound_module_interface.h"

namespace {

// The interface's context type is just an opaque name for ca_context: cast here, cast back in
// Play.
CarombleSoundContext* ScreenContext() {
  return reinterpret_cast<CarombleSoundContext*>(ca_gtk_context_get());
}

int Play(CarombleSoundContext* context, const char* event_id, const char* description) {
  // A null from ScreenContext can be passed straight in and counts as not playing.
  if (!context) return 0;
  // The closing nullptr ends the variadic list of property pairs.
  return ca_context_play(reinterpret_cast<ca_context*>(context), 0, CA_PROP_EVENT_ID, event_id,
                         CA_PROP_EVENT_DESCRIPTION, description, nullptr) == CA_SUCCESS;
}

// Filled by position, so the order must follow the struct's fields.
constexpr CarombleModuleSound kTable = {CAROMBLE_SOUND_MODULE_VERSION, ScreenContext, Play};

}  // namespace

extern "C" __attribute__((visibility("default"))) const CarombleModuleSound* caromble_sound_module() {
  return &kTable;
}
