// The ball's motion: turns on bumpers, steps paced to the tick clock,
// bounces off the playfield's edges and target hits.
#pragma once

#include <cstdint>

// Sets ballx, bally to the cell of the ball's corner and returns the value
// of that cell's bumper.
std::int32_t FindCell();

// True when the ball's corner stands exactly on a cell's corner, the only
// place where a bumper turns it.
bool OnWholeCell();

// Turns the ball through a right angle by bumper value c (no turn for 0).
void TurnBall(std::int32_t c);

// One frame tick of the windowed game before its redraw request: find the
// cell, turn on it when standing on its corner, then BallMove.
void FrameMove();

// One step: waits for the next tick, moves the ball by (dh, dv), bounces it
// off the edges and handles a target hit, the ninth one ending the game,
// running the zoom and starting the next game.
void BallMove();
