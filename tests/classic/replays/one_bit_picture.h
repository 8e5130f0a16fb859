// Window snapshots read as one-bit pictures and compared with one-bit
// reference PNGs. With CAROMBLE_UPDATE_REFERENCES=1 in the environment a
// comparison writes what it got as the new reference instead.
#pragma once

#include <string>
#include <vector>

namespace replay {

struct OneBitPicture {
  int width = 0, height = 0;
  std::vector<bool> black;  // row by row
  int other = 0;            // pixels that were neither black nor white
  bool black_at(int x, int y) const { return black[static_cast<std::size_t>(y) * width + x]; }
};

// Reads any PNG; false when it cannot.
bool ReadOneBit(const std::string& path, OneBitPicture& out);

// Empty when the snapshot at `actual` is black and white only and equal to
// the reference at `reference`; otherwise what differs.
std::string CompareOneBit(const std::string& actual, const std::string& reference);

}  // namespace replay
