/*
 * Provides InitCursor as an empty call that touches no state.
 */
#include "toolbox/cursor.h"

void InitCursor() {}
