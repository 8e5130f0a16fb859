/*
 * Judges by the name alone, without opening the file.
 */
#include "pict/picture_kind.h"

#include <string_view>

PictureKind PictureKindForName(const std::string& name) {
  std::string_view ext(name);
  // Shorter names stay whole, since removing more than the view holds is undefined.
  if (ext.size() > 4) ext.remove_prefix(ext.size() - 4);
  if (ext == ".pdf" || ext == ".PDF") return PictureKind::kPDF;
  if (ext == ".png" || ext == ".PNG") return PictureKind::kPNG;
  return PictureKind::kJPEG;
}
