// A libFuzzer target over PDF documents alone: the input is the file. It is
// loaded as a PDF picture, its first and second pages drawn into a small
// canvas, and freed.
#include <cstddef>
#include <cstdint>
#include <string>

#include "glib_warnings.h"
#include "pict/pictures.h"
#include "picture_canvas.h"
#include "scratch_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::MakeGLibWarningsFatal();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::WriteScratchFile("input.pdf", data, size);
  if (path.empty()) return 0;
  PicHandle pic = LoadPDFPicture(path);
  fuzz::DrawOnCanvas(pic, 1);
  fuzz::DrawOnCanvas(pic, 2);
  KillPicture(pic);
  return 0;
}
