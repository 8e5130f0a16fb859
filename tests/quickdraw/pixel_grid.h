// A port over a tiny bitmap for the pixel tests, and pictures of it as
// rows of '#' (black) and '.' (white) so that a failing test shows the
// pixels it got.
#pragma once

#include "quickdraw/quickdraw.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

using Picture = std::vector<std::string>;

// Sets local pixel (h, v) of `bm` straight in its bytes, as the pixel rules
// the tests compare with do; the library's own writes go through its
// writers, which also tell the window what changed.
inline void SetRuleBit(const BitMap& bm, int h, int v, bool black) {
  const int x = h - bm.bounds.left, y = v - bm.bounds.top;
  char& byte = bm.baseAddr[static_cast<std::ptrdiff_t>(y) * bm.rowBytes + (x >> 3)];
  const auto bit = static_cast<unsigned char>(0x80u >> (x & 7));
  byte = static_cast<char>(black ? (byte | bit) : (byte & ~bit));
}

class PixelGrid {
 public:
  PixelGrid(int width, int height) : width_(width), height_(height) {
    rowBytes_ = ((width + 15) / 16) * 2;
    storage_.assign(static_cast<size_t>(rowBytes_) * height, 0);
    bits_.baseAddr = storage_.data();
    bits_.rowBytes = static_cast<short>(rowBytes_);
    SetRect(&bits_.bounds, 0, 0, static_cast<short>(width), static_cast<short>(height));
    OpenPort(&port_);
    SetPortBits(&bits_);
    PortSize(static_cast<short>(width), static_cast<short>(height));
  }
  ~PixelGrid() { ClosePort(&port_); }
  PixelGrid(const PixelGrid&) = delete;
  PixelGrid& operator=(const PixelGrid&) = delete;

  GrafPtr port() { return &port_; }
  const BitMap& bits() const { return bits_; }
  int width() const { return width_; }
  int height() const { return height_; }

  bool black(int h, int v) const {
    return (static_cast<unsigned char>(storage_[v * rowBytes_ + h / 8]) >> (7 - h % 8)) & 1;
  }

  Picture rows() const {
    Picture rows;
    for (int v = 0; v < height_; ++v) {
      std::string row;
      for (int h = 0; h < width_; ++h) row += black(h, v) ? '#' : '.';
      rows.push_back(row);
    }
    return rows;
  }

  // Fills the grid from a picture of the same size.
  void paint(const Picture& rows) {
    for (int v = 0; v < height_; ++v) {
      for (int h = 0; h < width_; ++h) {
        char& byte = storage_[v * rowBytes_ + h / 8];
        const unsigned char bit = static_cast<unsigned char>(0x80u >> (h % 8));
        byte = static_cast<char>(rows[v][h] == '#' ? (byte | bit) : (byte & ~bit));
      }
    }
  }

 private:
  int width_, height_, rowBytes_;
  std::vector<char> storage_;
  BitMap bits_;
  GrafPort port_;
};

inline std::string Show(const Picture& rows) {
  std::string s = "\n";
  for (const auto& r : rows) s += r + "\n";
  return s;
}

// Compares two pictures and, when they differ, shows both and the
// differing pixels marked 'X'.
inline testing::AssertionResult SamePicture(const char*, const char*, const Picture& got,
                                            const Picture& want) {
  if (got == want) return testing::AssertionSuccess();
  Picture diff = got;
  for (size_t v = 0; v < diff.size() && v < want.size(); ++v) {
    for (size_t h = 0; h < diff[v].size() && h < want[v].size(); ++h) {
      if (diff[v][h] != want[v][h]) diff[v][h] = 'X';
    }
  }
  return testing::AssertionFailure() << "got:" << Show(got) << "want:" << Show(want)
                                     << "differences:" << Show(diff);
}

#define EXPECT_PICTURE(grid, ...) \
  EXPECT_PRED_FORMAT2(SamePicture, (grid).rows(), Picture(__VA_ARGS__))
