/// @file
/// The system beep.
#pragma once

#include "api/api.h"

/// Sounds the beep once through the host: the desktop's alert sound where it
/// can play one, otherwise the display's bell. The duration is the classic
/// toolbox's and has no effect on a modern desktop.
CAROMBLE_API void SysBeep(short duration);
