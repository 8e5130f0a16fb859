// How often a context's shortcuts were taken, for the tests that check
// each one is taken where it applies and only there.
#pragma once

#include <cstddef>

namespace cg {

struct ShortcutCounts {
  std::size_t fills_dropped = 0;
  std::size_t fills_in_part = 0;  // written only where not known to hold the colour
  std::size_t paths_from_coverage = 0;
  std::size_t texts_from_coverage = 0;
  std::size_t images_on_pixels = 0;
};

}  // namespace cg
