// The fuzz targets over pictures draw what they loaded into a small canvas,
// upright and turned, so that faults in drawing show as well as in loading.
#pragma once

#include <cstdint>

#include "pict/pictures.h"

namespace fuzz {

// Draws `pic` into a 32 × 32 canvas made for the purpose: upright and
// scaled into a rectangle, then turned about a point (at page `page`, for a
// PDF picture).
void DrawOnCanvas(PicHandle pic, std::int32_t page);

}  // namespace fuzz
