/// @file
/// The pointer's shape.
#pragma once

#include "api/api.h"

/// Shows the standard arrow. The program never changes or hides the
/// pointer, and a new window already shows the arrow, so there is nothing to
/// undo: the call only marks the point where a program takes the pointer
/// over.
CAROMBLE_API void InitCursor();
