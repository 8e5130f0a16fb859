// The system beep as the desktop sounds it: the sound theme's bell event
// played through libcanberra (so it is heard on Wayland and on sound servers
// that X bells never reach), and the display's bell where no sound can be
// played: no sound server or device, no theme with the event, event sounds
// turned off in the desktop's settings.
#pragma once

#include <functional>
#include <string>

namespace host::gtk {

// What the beep asks the desktop to play.
struct SoundRequest {
  std::string event_id;     // a name of the freedesktop sound theme
  std::string description;  // for the sound server's list of streams
};

// Plays `request`; true when the sound is playing.
using SoundPlayer = std::function<bool(const SoundRequest&)>;

// The desktop's player: libcanberra's context for the default screen.
SoundPlayer canberra_player();

class AlertSound {
 public:
  AlertSound() : player_(canberra_player()) {}

  // Plays the alert through the player, or rings the display's bell.
  void play();

  // Replaces the player (tests).
  void set_player(SoundPlayer player) { player_ = std::move(player); }

 private:
  SoundPlayer player_;
};

}  // namespace host::gtk
