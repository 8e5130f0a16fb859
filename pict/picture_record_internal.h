// Making picture records, for the loaders.
#pragma once

#include <string>

#include "pict/pictures.h"

namespace pict {

// A picture that draws nothing: no image, no document, bounds 0, 0, 0, 0.
PicHandle NewEmptyPicture();

// The same empty picture for a file that gave none, after one line on
// standard error naming the file (made safe to print) and `problem`. Every
// loader that fails for a reason says it here, once.
PicHandle NoPicture(const std::string& path, const std::string& problem);

// The line alone: `path` (made safe to print), a colon and `problem`, on
// standard error. For a file that a picture goes without, such as a bad
// @2x image beside a good one.
void SayPictureProblem(const std::string& path, const std::string& problem);

}  // namespace pict
