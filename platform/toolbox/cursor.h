// The pointer's shape.
#pragma once

// Shows the standard arrow. The program never changes or hides the
// pointer, and a new window already shows the arrow, so there is nothing to
// undo: the call only marks the point where a program takes the pointer
// over.
void InitCursor();
