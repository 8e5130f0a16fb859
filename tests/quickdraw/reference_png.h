// One-bit reference pictures stored as PNG files (1-bit greyscale, black 0)
// beside the tests. With CAROMBLE_UPDATE_REFERENCES=1 in the environment a
// comparison writes the picture it got as the new reference instead.
#pragma once

#include "pixel_grid.h"

#include <cstdlib>
#include <string>

// Reads a PNG as a picture ('#' for dark pixels); empty when it cannot.
Picture LoadReference(const std::string& path);
bool SaveReference(const std::string& path, const Picture& rows);

// The reference named `name` under tests/quickdraw/reference/.
std::string ReferencePath(const std::string& name);

#define EXPECT_MATCHES_REFERENCE(grid, name)                                      \
  do {                                                                            \
    const std::string path_ = ReferencePath(name);                                \
    const Picture got_ = (grid).rows();                                           \
    if (const char* u_ = std::getenv("CAROMBLE_UPDATE_REFERENCES"); u_ && *u_ == '1') { \
      ASSERT_TRUE(SaveReference(path_, got_)) << path_;                           \
    }                                                                             \
    const Picture want_ = LoadReference(path_);                                   \
    ASSERT_FALSE(want_.empty()) << "no reference picture " << path_;              \
    EXPECT_PRED_FORMAT2(SamePicture, got_, want_) << path_;                      \
  } while (0)
