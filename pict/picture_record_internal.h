// Making picture records, for the loaders.
#pragma once

#include "pict/pictures.h"

namespace pict {

// A picture that draws nothing: no image, no document, bounds 0, 0, 0, 0.
PicHandle NewEmptyPicture();

}  // namespace pict
