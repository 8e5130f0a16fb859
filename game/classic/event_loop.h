// The classic build's own polling loop: events are read only while the
// ball stands on a whole cell, one per such position.
#pragma once

#include <cstdint>

#include "quickdraw/event_manager.h"

// The loop's own state, kept out of the global names the game shares.
namespace classic {

// The loop runs while it is false; a key press read by a pass sets it.
extern bool done;
// The event the loop fetched last.
extern EventRecord evt;
// The bumper value of the ball's cell, taken at the top of each pass.
extern std::int32_t spot;

}  // namespace classic

// One pass: find the ball's cell; on a whole cell read at most one event (a
// mouse press places a bumper, a key press sets `done`, anything else is
// dropped) and turn the ball by the cell's bumper; then one step of the
// ball and the clock.
void LoopPass();

// The program's start, in its order: `done` cleared, the window, the title
// (drawn this once), the cursor, the ball image and the first game.
void StartClassic();
// The program's end: the front window disposed.
void EndClassic();

// The program: StartClassic, passes until a key press, EndClassic. Returns
// the exit status, 0.
int CarombleClassic();
