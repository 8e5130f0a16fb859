#include "host/gtk/gtk_alert_sound_internal.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <memory>
#include <string>

#include "foundation/module_path.h"
#include "host/gtk/sound_module/sound_module_interface.h"

namespace host::gtk {

namespace {

struct Task {
  SoundPlayer player;
  SoundRequest request;
};

gboolean RingDisplayBell(gpointer) {
  gdk_display_beep(gdk_display_get_default());
  return G_SOURCE_REMOVE;
}

}  // namespace

const CarombleModuleSound* SoundModule() {
  static const CarombleModuleSound* table = [] {
    std::string problem;
    const CarombleModuleSound* t = OpenModuleTable<CarombleModuleSound>(
        "caromble-sound.so", CAROMBLE_SOUND_MODULE_ENTRY, CAROMBLE_SOUND_MODULE_VERSION, problem);
    if (!t) {
      std::fprintf(stderr,
                   "beep: the sound theme cannot be played, so beeps ring the display's bell: "
                   "%s\n",
                   problem.c_str());
    }
    return t;
  }();
  return table;
}

void FinishSoundWorker(GThreadPool* worker) { g_thread_pool_free(worker, FALSE, TRUE); }

SoundPlayer CanberraPlayer() {
  const CarombleModuleSound* module = SoundModule();
  if (!module) return [](const SoundRequest&) { return false; };
  // The context is libcanberra's own, kept for the screen, made here on the
  // main thread; it already names the program to the sound server.
  CarombleSoundContext* context = module->screen_context();
  return [module, context](const SoundRequest& request) {
    return module->play(context, request.event_id.c_str(), request.description.c_str()) != 0;
  };
}

AlertSound::AlertSound()
    // One thread, so requests are made one after the other, in order.
    : worker_(g_thread_pool_new(request, nullptr, 1, FALSE, nullptr)) {}

AlertSound::~AlertSound() = default;

void AlertSound::play() {
  // The desktop's player is made at the first beep, which opens the sound
  // module: a program that never beeps never loads libcanberra.
  if (!player_chosen_) set_player(CanberraPlayer());
  // The window system's bell event: a theme without it falls back to its
  // plain "bell".
  g_thread_pool_push(worker_.get(), new Task{player_, {"bell-window-system", "Alert"}}, nullptr);
}

void AlertSound::request(gpointer data, gpointer) {
  std::unique_ptr<Task> task(static_cast<Task*>(data));
  if (task->player && task->player(task->request)) return;
  // An idle source of the main context, never a call from this thread.
  g_idle_add(RingDisplayBell, nullptr);
}

}  // namespace host::gtk
