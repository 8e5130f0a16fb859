// Caromble's random choice of cells: a uniform generator seeded once at
// start-up from the host clock, so a headless run with a fixed clock start
// replays the same games.
#pragma once

#include <cstdint>
#include <random>

class RandomCells {
 public:
  // Both halves of the seed take part, so seeds that differ only in their
  // high bits still start different sequences.
  void seed(std::uint64_t value);
  // A random multiple of 16 from 0 to 16 (n - 1): the left edge of one of n
  // columns, or the top edge of one of n rows. 0 for n < 1.
  std::int32_t next(std::int32_t n);

 private:
  std::mt19937 generator_;
};

// The program's generator, behind Rand16.
void SeedRandom(std::uint64_t seed);
std::int32_t Rand16(std::int32_t n);
