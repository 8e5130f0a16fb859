// How a picture file's name tells its kind.
#pragma once

#include <string>

enum class PictureKind { kPDF, kPNG, kJPEG };

// The kind by the last four characters of `name` (the whole name when it is
// shorter), compared case-sensitively: ".pdf"/".PDF" a PDF document,
// ".png"/".PNG" a PNG image, everything else (".jpg", ".Png", ".jpeg", no
// extension at all) a JPEG image.
PictureKind PictureKindForName(const std::string& name);
