// Caromble's random cells: their range and their replay from a seed.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "random_cells.h"

namespace {

TEST(RandomCells, GivesEveryCellEdgeAndNothingElse) {
  RandomCells cells;
  cells.seed(12345);
  struct Case {
    std::int32_t n;
    std::int32_t largest;
  };
  for (const Case c : {Case{1, 0}, Case{20, 304}, Case{32, 496}}) {
    SCOPED_TRACE(c.n);
    std::set<std::int32_t> seen;
    for (int draw = 0; draw < 5000; ++draw) {
      const std::int32_t r = cells.next(c.n);
      ASSERT_GE(r, 0);
      ASSERT_LE(r, c.largest);
      ASSERT_EQ(r % 16, 0);
      seen.insert(r);
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.n));
  }
}

TEST(RandomCells, TheSameSeedReplaysTheSameCells) {
  auto draws = [](std::uint64_t seed) {
    RandomCells cells;
    cells.seed(seed);
    std::vector<std::int32_t> out;
    for (int k = 0; k < 64; ++k) out.push_back(cells.next(k % 2 ? 20 : 32));
    return out;
  };
  EXPECT_EQ(draws(1'700'000'000'000'000ull), draws(1'700'000'000'000'000ull));
  EXPECT_NE(draws(1'700'000'000'000'000ull), draws(1'700'000'000'000'001ull));
  // Seeds that differ only above the low 32 bits start apart too.
  EXPECT_NE(draws(5), draws(5 + (1ull << 32)));
}

}  // namespace
