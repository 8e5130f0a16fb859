// A libFuzzer target over the picture probe's road: the input's first byte
// chooses the file name's extension (.png, .jpg, .pdf), the rest is the
// file. Each input is written to a scratch file, loaded with GetPicture,
// drawn upright and turned into a small canvas, and freed, so crashes, hangs
// and leaks in loading and drawing all show.
#include <cstddef>
#include <cstdint>
#include <string>

#include "glib_warnings.h"
#include "pict/pictures.h"
#include "picture_canvas.h"
#include "scratch_file.h"
#include "working_directory.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::MakeGLibWarningsFatal();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const char* const kExtensions[] = {".png", ".jpg", ".pdf"};
  const std::string path =
      fuzz::WriteScratchFile(std::string("input") + kExtensions[data[0] % 3], data + 1, size - 1);
  if (path.empty()) return 0;

  // A PDF is loaded from the resources folder, which GetPicture makes the
  // current directory first.
  fuzz::KeepWorkingDirectory directory;
  PicHandle pic = GetPicture(path);
  fuzz::DrawOnCanvas(pic, 2);
  KillPicture(pic);
  return 0;
}
