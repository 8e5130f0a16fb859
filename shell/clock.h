/// @file
/// The shell's seconds clock, started by TrelInit. It reads the host's
/// monotonic clock (the virtual clock on the headless host), so its readings
/// never go backwards and do not overflow.
#pragma once

#include "api/api.h"

/// Seconds since the clock's origin, to the microsecond. The first call
/// before any TrelResetTime makes that moment the origin and returns 0.
CAROMBLE_API double TrelSeconds();
/// Makes now the clock's origin.
CAROMBLE_API void TrelResetTime();

/// Forgets the origin, as at program start, so that the next TrelSeconds
/// makes one. For tests that put the shell back as it started; nothing in the
/// shell or a program calls it.
CAROMBLE_API void ForgetClockOrigin();
