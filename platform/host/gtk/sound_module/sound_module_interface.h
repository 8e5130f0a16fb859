// What the sound module (caromble-sound.so) gives the gtk host: the sound
// theme's events played through libcanberra, behind a table of plain C
// functions, so that libcanberra and the libraries it brings are loaded only
// when the first beep sounds. The table's version changes whenever its
// layout or meaning does; the loader refuses a module of another version.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define CAROMBLE_SOUND_MODULE_VERSION 1u
// The one symbol the module exports: returns its table, never null.
#define CAROMBLE_SOUND_MODULE_ENTRY "caromble_sound_module"

typedef struct CarombleSoundContext CarombleSoundContext;

typedef struct CarombleModuleSound {
  uint32_t version;  // CAROMBLE_SOUND_MODULE_VERSION
  // libcanberra's context for GDK's default screen, which already names
  // the program to the sound server, or null. Called on the main thread;
  // the context lives for the process.
  CarombleSoundContext* (*screen_context)(void);
  // Asks for the sound theme's event `event_id`, described as
  // `description` in the sound server's list of streams; nonzero when it
  // is playing. May be called on any one thread at a time.
  int (*play)(CarombleSoundContext* context, const char* event_id, const char* description);
} CarombleModuleSound;

typedef const CarombleModuleSound* (*CarombleModuleSoundEntry)(void);

#ifdef __cplusplus
}
#endif
