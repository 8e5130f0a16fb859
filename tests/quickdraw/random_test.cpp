// The toolbox's random generator.
#include "quickdraw/quickdraw.h"

#include <gtest/gtest.h>

namespace {

// Read during static initialisation, before any test has drawn a number.
const std::int32_t kSeedAtStart = randSeed;

TEST(Random, SeedStartsAtOne) { EXPECT_EQ(kSeedAtStart, 1); }

TEST(Random, FirstResultsOfARun) {
  SetQDGlobalsRandomSeed(1);
  EXPECT_EQ(Random(), 16807);
  EXPECT_EQ(randSeed, 16807);
  EXPECT_EQ(Random(), 15089);
  EXPECT_EQ(Random(), -21287);
  EXPECT_EQ(Random(), 3114);
  EXPECT_EQ(GetQDGlobalsRandomSeed(), randSeed);
}

// The seed whose successor has 0x8000 in its low 16 bits: the one result
// the generator turns into 0.
TEST(Random, LowBitsOf0x8000GiveZero) {
  constexpr std::int64_t kM = 2147483647;
  // 16807^(M−2) mod M is 16807's inverse, M being prime.
  std::int64_t inverse = 1, base = 16807;
  for (std::int64_t e = kM - 2; e > 0; e >>= 1, base = base * base % kM) {
    if (e & 1) inverse = inverse * base % kM;
  }
  const std::int64_t next = 0x18000;  // low 16 bits 0x8000
  SetQDGlobalsRandomSeed(static_cast<std::int32_t>(next * inverse % kM));
  EXPECT_EQ(Random(), 0);
  EXPECT_EQ(randSeed, next);
}

TEST(Random, StaysInTheSymmetricRange) {
  SetQDGlobalsRandomSeed(1);
  for (int i = 0; i < 100000; ++i) {
    const short r = Random();
    ASSERT_GE(r, -32767);
    ASSERT_GT(randSeed, 0);
  }
}

}  // namespace
