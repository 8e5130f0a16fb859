// Random cells from the toolbox's own generator.
#include "game/frontend.h"

short Rand16(short n) {
  // No cells to choose from: the rules never ask, but a remainder by zero
  // must not happen.
  if (n < 1) return 0;
  // The remainder takes the sign of Random's result and is then made
  // non-negative, so Random's symmetric range maps onto 0 .. n - 1.
  int r = Random() % n;
  if (r < 0) r = -r;
  return static_cast<short>(r * 16);
}
