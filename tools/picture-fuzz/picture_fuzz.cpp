// A libFuzzer target over the picture probe's road: the input's first byte
// chooses the file name's extension (.png, .jpg, .pdf), the rest is the
// file. Each input is written to a private scratch file, loaded with
// GetPicture, drawn scaled and turned into a small window-like surface, and
// freed, so crashes, hangs and leaks in loading and drawing all show.
#include <cairo.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "cg/cg_cairo_context.h"
#include "draw/pintra.h"
#include "pict/pictures.h"

namespace {

const std::string& ScratchDir() {
  static const std::string dir = [] {
    char tmpl[] = "/tmp/picture-fuzz-XXXXXX";
    return std::string(mkdtemp(tmpl) ? tmpl : "/tmp");
  }();
  return dir;
}

void Draw(PicHandle pic) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 32, 32);
  CGContextRef context = CGCairoContextCreate(surface, 32, 32, true);
  static GWorld port;
  port.context = context;
  SetRect(port.portRect, 0, 0, 32, 32);
  thePort = &port;
  Rect r;
  SetRect(r, 4, 4, 28, 28);
  DrawPicture(pic, r);
  DrawPicture(pic, r, 16, 16, 30, 2);
  thePort = nullptr;
  CGContextRelease(context);
  cairo_surface_destroy(surface);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const char* const kExtensions[] = {".png", ".jpg", ".pdf"};
  const std::string path = ScratchDir() + "/input" + kExtensions[data[0] % 3];
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return 0;
  std::fwrite(data + 1, 1, size - 1, file);
  std::fclose(file);

  PicHandle pic = GetPicture(path);
  Draw(pic);
  KillPicture(pic);
  unlink(path.c_str());
  return 0;
}
