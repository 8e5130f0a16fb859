// The shell's seconds clock, started by TrelInit. It reads the host's
// monotonic clock (the virtual clock on the headless host), so its readings
// never go backwards and do not overflow.
#pragma once

// Seconds since the clock's origin. The first call before any
// TrelResetTime makes that moment the origin and returns 0.
double TrelSeconds();
// Makes now the clock's origin.
void TrelResetTime();

// Forgets the origin, as at program start, so that the next TrelSeconds
// makes one. For tests that put the shell back as it started; nothing in the
// shell or a program calls it.
void ForgetClockOrigin();
