// The game's scene as the yardsticks of the whole-program measurements draw
// it: a field of 32 × 20 cells of 16 pixels over the strip, 512 × 342 in
// all, the strip's line under the field.
#pragma once

namespace yardstick {

constexpr int kColumns = 32;
constexpr int kRows = 20;
constexpr int kCell = 16;
constexpr int kWidth = kColumns * kCell;     // 512
constexpr int kFieldHeight = kRows * kCell;  // 320
constexpr int kHeight = 342;

}  // namespace yardstick
