// The runs of set and clear tiles of a row, across the 64-tile words the
// mask keeps them in.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "cg/tile_mask_internal.h"

namespace cg {
namespace {

using Runs = std::vector<std::pair<int, int>>;

// Each pair is half-open, kept in the order the callback is called, so comparing whole vectors
// also fails when a run is split where one word ends and the next begins.
Runs RunsOf(const TileMask& m, int y, int from, int to, bool set) {
  Runs runs;
  m.for_each_run(y, from, to, set, [&](int x0, int x1) { runs.emplace_back(x0, x1); });
  return runs;
}

TEST(TileMask, RunsAcrossWordsAndWithinBounds) {
  TileMask m;
  m.reset({0, 0, 1000, 40});  // 125 tiles a row: two words
  // reset takes pixels, while mark takes tile boxes that are open at the right and bottom: 1000 by
  // 40 pixels make 125 by 5 tiles, and this box sets tiles 3 to 69 of row 0, across tile 64 where
  // the second word starts.
  m.mark({3, 0, 70, 1}, true);
  m.mark({64, 1, 65, 2}, true);
  m.mark({0, 3, 125, 4}, true);
  m.mark({63, 4, 64, 5}, true);
  m.mark({120, 4, 125, 5}, true);
  struct Case {
    int y, from, to;
    bool set;
    Runs want;
  };
  const Case cases[] = {
      {0, 0, 125, true, {{3, 70}}},
      {0, 0, 125, false, {{0, 3}, {70, 125}}},
      {0, 10, 66, true, {{10, 66}}},
      {1, 0, 125, true, {{64, 65}}},
      {1, 0, 125, false, {{0, 64}, {65, 125}}},
      {2, 0, 125, true, {}},
      {2, 5, 9, false, {{5, 9}}},
      {3, 0, 125, true, {{0, 125}}},
      {3, 0, 125, false, {}},
      {4, 0, 125, true, {{63, 64}, {120, 125}}},
      {4, 64, 120, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.y << " [" << c.from << ", " << c.to << ") "
                                    << (c.set ? "set" : "clear"));
    EXPECT_EQ(RunsOf(m, c.y, c.from, c.to, c.set), c.want);
  }
  // Row 3 is full from end to end; the second box adds row 4, which has gaps, and one clear tile
  // is enough to fail it.
  EXPECT_TRUE(m.all_set({0, 3, 125, 4}));
  EXPECT_FALSE(m.all_set({0, 3, 125, 5}));
  m.clear();
  EXPECT_FALSE(m.any_set());
}

}  // namespace
}  // namespace cg
