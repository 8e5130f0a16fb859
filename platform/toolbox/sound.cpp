/*
 * Passes each beep to the current host, ignoring the duration.
 */
#include "toolbox/sound.h"

#include "host/host.h"

void SysBeep(short) { host::Current().beep(); }
