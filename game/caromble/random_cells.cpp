#include "random_cells.h"

#include <random>

namespace {

std::mt19937& Generator() {
  static std::mt19937 generator;
  return generator;
}

}  // namespace

void SeedRandom(std::uint64_t seed) {
  // Both halves of the clock reading take part, so seeds that differ only
  // in their high bits still start different sequences.
  std::seed_seq seq{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32)};
  Generator().seed(seq);
}

std::int32_t Rand16(std::int32_t n) {
  if (n < 1) return 0;
  std::uniform_int_distribution<std::int32_t> cell(0, n - 1);
  return cell(Generator()) * 16;
}
