/*
 * Turns a 64-bit seed into a repeatable run of cell offsets.
 */
#include "random_cells.h"

void RandomCells::seed(std::uint64_t value) {
  std::seed_seq seq{static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32)};
  generator_.seed(seq);
}

std::int32_t RandomCells::next(std::int32_t n) {
  // With n = 0 the distribution's bounds would be 0 and -1, which is undefined.
  if (n < 1) return 0;
  std::uniform_int_distribution<std::int32_t> cell(0, n - 1);
  return cell(generator_) * 16;
}
