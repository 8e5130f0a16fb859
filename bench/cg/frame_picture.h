// The picture of a game frame, as the benchmarks draw it in each of their
// ways: a 512 × 342 window of 32 × 20 cells of 16 pixels, each erased in
// white, a chosen number of them holding a 2-pixel bumper diagonal, a
// framed target cell with its digit, the separator line, the credit line
// and the elapsed-time box.
#pragma once

namespace frame {

constexpr int kWidth = 512, kHeight = 342;
constexpr int kColumns = 32, kRows = 20, kCell = 16;
constexpr const char* kCreditLine =
    "Caromble: click to drop bumpers, hit the targets 9 to 1 in time";

// The bumper of cell (i, j) in a frame holding `bumpers` of them, spread
// evenly over the cells in drawing order (columns, then rows): +1 runs down
// to the right from the cell's top-left corner, -1 up to the right from
// its bottom-left corner, 0 is none. Neighbouring bumpers alternate.
inline int BumperAt(int i, int j, int bumpers) {
  const int k = i * kRows + j, cells = kColumns * kRows;
  if ((k + 1) * bumpers / cells == k * bumpers / cells) return 0;
  return (i + j) % 2 ? -1 : 1;
}

}  // namespace frame
