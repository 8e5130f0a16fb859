// Caromble's random choice of cells: a uniform generator seeded once at
// start-up from the host clock, so a headless run with a fixed clock start
// replays the same games.
#pragma once

#include <cstdint>

// Seeds the generator; called once by the program entry.
void SeedRandom(std::uint64_t seed);

// A random multiple of 16 from 0 to 16 (n - 1): the left edge of one of n
// columns, or the top edge of one of n rows. 0 for n < 1.
std::int32_t Rand16(std::int32_t n);
