// Loads one picture file the way the game does and reports what came of it:
//
//   picture-probe FILE [OUT.png [W H]]
//
// prints "ok WIDTH HEIGHT" (the picture's bounds) or "none", and with OUT
// draws the picture scaled into a W × H rectangle (by default its own size)
// of a window-like flipped surface and writes that as a PNG. Exits 0 when
// the file loaded, 1 when it gave none, 2 on a usage error. It is the tool
// for checking real-world files and the entry point for fuzzing, so it
// must survive any input.
#include <cairo.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "cg/cg_cairo_context.h"
#include "cg/cg_handles.h"
#include "draw/pintra.h"
#include "handles/cairo_handles.h"
#include "pict/pictures.h"

namespace {

// Larger drawings are refused; the decoders' own side limit.
constexpr long kMaxSide = 16384;

int Usage() {
  std::fprintf(stderr, "usage: picture-probe FILE [OUT.png [W H]]   (W, H: 1 to %ld)\n",
               kMaxSide);
  return 2;
}

bool ParseSide(const char* text, long& out) {
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < 1 || value > kMaxSide) return false;
  out = value;
  return true;
}

// The picture's own size, at least one pixel, for the default output.
long DefaultSide(double extent) {
  double side = std::ceil(std::fabs(extent));
  if (!(side >= 1)) return 1;
  return side > kMaxSide ? kMaxSide : static_cast<long>(side);
}

std::string Absolute(const std::string& name) {
  if (!name.empty() && name.front() == '/') return name;
  std::unique_ptr<char, decltype(&std::free)> cwd(getcwd(nullptr, 0), &std::free);
  return std::string(cwd ? cwd.get() : "") + "/" + name;
}

// Draws `pic` into a w × h window-like surface and writes it to `out`. The
// surface's flipped context becomes the current port through a port record
// of the probe's own, the way a redraw's binding would record it; no window
// system is needed.
bool Render(PicHandle pic, long w, long h, const char* out) {
  const CairoSurface surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(w), static_cast<int>(h)));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return false;
  cg::ContextHandle context(
      CGCairoContextCreate(surface.get(), static_cast<CGFloat>(w), static_cast<CGFloat>(h), true));
  Rect r;
  SetRect(r, 0, 0, static_cast<double>(w), static_cast<double>(h));
  static GWorld port;
  port.context = context.get();
  port.portRect = r;
  thePort = &port;
  DrawPicture(pic, r);
  thePort = nullptr;
  context.reset();
  cairo_surface_flush(surface.get());
  return cairo_surface_write_to_png(surface.get(), out) == CAIRO_STATUS_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3 && argc != 5) return Usage();
  long w = 0, h = 0;
  if (argc == 5 && (!ParseSide(argv[3], w) || !ParseSide(argv[4], h))) return Usage();

  PicHandle pic = GetPicture(Absolute(argv[1]));
  const bool loaded = pic->image || pic->pdfDocument;
  const double width = pic->bounds.right - pic->bounds.left;
  const double height = pic->bounds.bottom - pic->bounds.top;
  if (loaded) {
    std::printf("ok %g %g\n", width, height);
  } else {
    std::printf("none\n");
  }
  std::fflush(stdout);

  int status = loaded ? 0 : 1;
  if (loaded && argc >= 3) {
    if (argc == 3) {
      w = DefaultSide(width);
      h = DefaultSide(height);
    }
    if (!Render(pic, w, h, argv[2])) {
      std::fprintf(stderr, "picture-probe: cannot write %s\n", argv[2]);
      status = 2;
    }
  }
  KillPicture(pic);
  return status;
}
