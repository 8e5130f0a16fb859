// Random cells from the toolbox's generator, which the program never seeds.
#include "classic_fixture.h"

#include "game/frontend.h"

namespace {

constexpr std::int64_t kModulus = 2147483647;  // 2^31 - 1

std::int64_t PowMod(std::int64_t base, std::int64_t exp) {
  std::int64_t result = 1;
  base %= kModulus;
  for (; exp > 0; exp >>= 1) {
    if (exp & 1) result = result * base % kModulus;
    base = base * base % kModulus;
  }
  return result;
}

// A seed whose next Random() is `wanted`: the generator's next seed must end
// in wanted's 16 bits, and the seed before it is that times the inverse of
// the multiplier.
std::int32_t SeedGiving(short wanted) {
  const std::int64_t next = 0x10000 + static_cast<std::uint16_t>(wanted);
  const std::int64_t inverse = PowMod(16807, kModulus - 2);
  return static_cast<std::int32_t>(next * inverse % kModulus);
}

struct CellCase {
  short random;  // what Random returns
  short n;
  short want;
};

constexpr CellCase kCells[] = {
    {-33, 32, 16},      // -33 rem 32 is -1, made 1
    {33, 32, 16},
    {0, 32, 0},
    {-32767, 32, 496},  // -32767 rem 32 is -31
    {32767, 20, 112},   // 32767 rem 20 is 7
    {-21287, 32, 112},
    {3114, 20, 224},
    {12345, 1, 0},
    {12345, 0, 0},      // no cells to choose from: 0, and no remainder by zero
};

TEST(ClassicRand16, TheRemainderOfRandomMadeNonNegativeTimesSixteen) {
  for (const CellCase& c : kCells) {
    SetQDGlobalsRandomSeed(SeedGiving(c.random));
    {
      // The seed really gives that number.
      const std::int32_t seed = randSeed;
      EXPECT_EQ(Random(), c.random);
      randSeed = seed;
    }
    EXPECT_EQ(Rand16(c.n), c.want) << "Random " << c.random << ", n " << c.n;
  }
  randSeed = 1;
}

TEST(ClassicRand16, EveryCellIsWithinThePlayfield) {
  randSeed = 1;
  for (int k = 0; k < 20000; ++k) {
    const short h = Rand16(32);
    const short v = Rand16(20);
    ASSERT_TRUE(h >= 0 && h <= 496 && h % 16 == 0) << h;
    ASSERT_TRUE(v >= 0 && v <= 304 && v % 16 == 0) << v;
  }
  randSeed = 1;
}

using ClassicStart = ClassicTest;

// The generator starts from its own seed in every run, so the first game is
// always the same: Random's first results 16807, 15089, -21287, 3114 put
// the ball on (112, 144) and the target on (112, 224).
TEST_F(ClassicStart, EveryRunStartsWithTheSameGame) {
  EXPECT_EQ(hpos, 112);
  EXPECT_EQ(vpos, 144);
  EXPECT_EQ(targeth, 112);
  EXPECT_EQ(targetv, 224);
  EXPECT_EQ(target, 9);
  EXPECT_EQ(dh, kStep);
  EXPECT_EQ(dv, 0);
}

}  // namespace
