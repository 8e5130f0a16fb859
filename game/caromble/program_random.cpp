// The one generator of random cells of the program.
#include "random_cells.h"

namespace {

RandomCells& Cells() {
  static RandomCells cells;
  return cells;
}

}  // namespace

void SeedRandom(std::uint64_t seed) { Cells().seed(seed); }

std::int32_t Rand16(std::int32_t n) { return Cells().next(n); }
