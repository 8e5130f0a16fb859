// Bumpers: the placement rule for a click and the drawing of one cell.
#pragma once

#include <cstdint>

// A click at (h, v) puts a bumper into the cell just ahead of the ball,
// turned so that the ball will turn towards the side of the click. Nothing
// happens while the ball's own cell holds a bumper, when the ball would run
// off the playfield from its cell, or when the click is level with the
// ball's corner along its line of travel.
void NewBumper(std::int32_t h, std::int32_t v);

// Erases cell (i, j) and draws its bumper, if any, with the wide pen.
void DrawBumper(std::int32_t i, std::int32_t j);
