// The two arithmetics of the game-end zoom. The windowed game interpolates
// its figures in reals; the one-bit build works in whole numbers, each
// division dropping the fraction towards zero. A front end picks one as its
// ZoomArithmetic.
#pragma once

#include <cstdint>

struct RealZoom {
  // from + (to - from) * k / 32: figure k of the 32 between from and to.
  static double interpolate(double from, double to, int k) {
    return from + (to - from) * k / 32;
  }
  // i / 8 of a side: how far the corners slide in step i of a quarter turn.
  static double slide(double side, int i) { return i * side / 8; }
};

struct WholeZoom {
  static std::int32_t interpolate(std::int32_t from, std::int32_t to, int k) {
    return (k * (to - from)) / 32 + from;
  }
  static std::int32_t slide(std::int32_t side, int i) { return (side * i) / 8; }
};
