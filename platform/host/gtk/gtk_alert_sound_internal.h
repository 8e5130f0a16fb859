// The system beep as the desktop sounds it: the sound theme's bell event
// played through libcanberra, which the sound module (sound_module/) holds
// and the first beep opens (so it is heard on Wayland and on sound servers
// that X bells never reach), and the display's bell where no sound can be
// played: no sound server or device, no theme with the event, event sounds
// turned off in the desktop's settings.
//
// Asking for a sound can take long: libcanberra loads its backend and the
// sound system's configuration on the first request (about half a second
// with ALSA and no device), so the request is made on a worker thread and a
// beep never holds up the program's frames. The display's bell, which only
// the main thread may ring, is rung from the main context.
#pragma once

#include <glib.h>

#include <functional>
#include <string>

#include "handles/handle.h"
#include "host/gtk/sound_module/sound_module_interface.h"

namespace host::gtk {

// What the beep asks the desktop to play.
struct SoundRequest {
  std::string event_id;     // a name of the freedesktop sound theme
  std::string description;  // for the sound server's list of streams
};

// Plays `request`; true when the sound is playing. Called on the worker
// thread.
using SoundPlayer = std::function<bool(const SoundRequest&)>;

// The desktop's player: libcanberra's context for the default screen,
// through the sound module, which the first call opens; a player that
// plays nothing when the module cannot be opened. Main thread.
SoundPlayer CanberraPlayer();

// The sound module's table, opened on first use and kept for the process;
// null when it cannot be opened (reported on stderr once).
const CarombleModuleSound* SoundModule();

// Lets the worker finish the request it is making, then ends it.
void FinishSoundWorker(GThreadPool* worker);

class AlertSound {
 public:
  AlertSound();
  // Waits for a request still being made.
  ~AlertSound();
  AlertSound(const AlertSound&) = delete;
  AlertSound& operator=(const AlertSound&) = delete;

  // Asks for the alert sound and returns at once; where no sound plays,
  // the display's bell rings at the main context's next iteration. The
  // first call makes the desktop's player, unless one was set before.
  void play();

  // Replaces the player for the requests made from now on (tests).
  void set_player(SoundPlayer player) {
    player_ = std::move(player);
    player_chosen_ = true;
  }

 private:
  static void request(gpointer task, gpointer);

  SoundPlayer player_;
  bool player_chosen_ = false;
  Handle<GThreadPool, FinishSoundWorker> worker_;
};

}  // namespace host::gtk
