// The toolbox's pseudo-random generator: a multiplicative congruential
// generator modulo the prime 2^31 − 1 with multiplier 7^5 = 16807. Its seed
// is a global that starts at 1 in every run, so an unseeded program draws
// the same sequence each time.
#include "quickdraw/raster_internal.h"

std::int32_t randSeed = 1;

short Random() {
  constexpr std::int64_t kModulus = 2147483647;  // 2^31 − 1
  std::int64_t next = (static_cast<std::int64_t>(randSeed) * 16807) % kModulus;
  if (next < 0) next += kModulus;  // a negative seed set by hand still maps into range
  randSeed = static_cast<std::int32_t>(next);
  const auto low = static_cast<std::uint16_t>(next & 0xFFFF);
  // 0x8000 would be −32768, outside the symmetric range the toolbox promises.
  if (low == 0x8000) return 0;
  return static_cast<short>(low);
}

std::int32_t GetQDGlobalsRandomSeed() { return randSeed; }

void SetQDGlobalsRandomSeed(std::int32_t seed) { randSeed = seed; }
