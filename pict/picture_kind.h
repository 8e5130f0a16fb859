/// @file
/// How a picture file's name tells its kind.
#pragma once

#include <string>

#include "api/api.h"

/// The kind of a picture file.
enum class PictureKind {
  kPDF,   ///< A PDF document.
  kPNG,   ///< A PNG image.
  kJPEG   ///< A JPEG image.
};

/// The kind by the last four characters of `name` (the whole name when it is
/// shorter), compared case-sensitively: ".pdf"/".PDF" a PDF document,
/// ".png"/".PNG" a PNG image, everything else (".jpg", ".Png", ".jpeg", no
/// extension at all) a JPEG image.
CAROMBLE_API PictureKind PictureKindForName(const std::string& name);
