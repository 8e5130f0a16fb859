// The system beep.
#pragma once

// Sounds the beep once through the host; the duration is the classic
// toolbox's and has no effect on a modern desktop.
void SysBeep(short duration);
