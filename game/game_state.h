// The state of one run of the game and the playfield's fixed geometry.
//
// Module-level variables with the game's own short names; everything runs
// on the one main thread, so nothing here is locked.
#pragma once

#include <cstdint>

constexpr int kColumns = 32;     // cells across the playfield
constexpr int kRows = 20;        // cells down the playfield
constexpr int kCell = 16;        // a cell's side, and the ball's
constexpr int kFieldWidth = kColumns * kCell;   // 512
constexpr int kFieldHeight = kRows * kCell;     // 320
constexpr int kStep = 8;         // pixels per step of the ball
constexpr int kTicksPerSecond = 60;
constexpr std::int32_t kNoBestTime = 9999;  // no game completed yet

// The ball's top-left corner and its step; exactly one of dh, dv is non-zero.
extern std::int32_t hpos, vpos;
extern std::int32_t dh, dv;
// The ball's cell at the start of the latest frame tick, before its step.
extern std::int32_t ballx, bally;
// bumper[x][y]: 0 none, +1 a backslash (top-left to bottom-right), -1 a
// slash (bottom-left to top-right).
extern std::int32_t bumper[kColumns][kRows];
// The target cell's top-left corner and the hits still to make (its digit).
extern std::int32_t targeth, targetv;
extern std::int32_t target;
// TickCount when the current game started; tick differences wrap at 2^32.
extern std::uint32_t timer;
// The shortest completed game of this run in whole seconds.
extern std::int32_t besttime;

// Starts a game: clears the playfield, places the ball and the first target,
// starts the clock and empties the bumper grid. Direction and best time
// carry over.
void NewGame();

// Whole seconds since the current game started, the fraction dropped.
std::int32_t ElapsedSeconds();
