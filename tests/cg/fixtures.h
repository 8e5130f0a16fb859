// Test inputs made by the real encoders, so every colour type, bit depth
// and JPEG flavour is covered without opaque binary files: PNG through
// libpng's writer, JPEG through libjpeg-turbo's compressor, and small PDF
// files written out with a correct cross-reference table.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cg/cg.h"
#include "cg/cg_handles.h"
#include "foundation/ref.h"
#include "handles/cairo_handles.h"

namespace cgtest {

using Bytes = std::vector<std::uint8_t>;

// A recorded path, given back with CGPathRelease.
using PathHandle = Handle<CGPath, CGPathRelease>;

struct Rgba16 {
  std::uint16_t r, g, b, a;
};

struct PngLayout {
  int width = 4, height = 4;
  int color_type = 6;  // PNG_COLOR_TYPE_*
  int bit_depth = 8;
  bool interlaced = false;
  // tRNS: the colour (gray: r) that is transparent, for gray and RGB
  // images; for palettes, entries with alpha below 65535 get it from tRNS.
  bool trns = false;
  Rgba16 trns_color = {0, 0, 0, 0};
};

// Pixels are given at 16 bits a sample and narrowed to the layout's depth.
Bytes EncodePng(const PngLayout& layout, const std::function<Rgba16(int x, int y)>& pixel);

enum class JpegKind { kBaseline, kProgressive, kGray, kCmyk, kYcck };
struct Rgb8 {
  std::uint8_t r, g, b;
};
Bytes EncodeJpeg(JpegKind kind, int width, int height,
                 const std::function<Rgb8(int x, int y)>& pixel, int quality = 95);

// A one-page (or `pages`-page) PDF with the given boxes (x0 y0 x1 y1) and
// page content stream; an empty crop box leaves it out.
Bytes MakePdf(const std::string& media_box, const std::string& crop_box,
              const std::string& content, int pages = 1, int rotate = 0);

Ref<NSData> MakeData(const Bytes& bytes);
// Image or document from bytes through a data provider, null when the bytes
// do not make one. Images ask for smooth scaling unless told not to.
cg::ImageHandle PngFromBytes(const Bytes& bytes, bool interpolate = true);
cg::ImageHandle JpegFromBytes(const Bytes& bytes);
cg::PDFDocumentHandle PdfFromBytes(const Bytes& bytes);

// The pixel at (x, y) of an ARGB32 or RGB24 image surface, unpremultiplied
// when it has alpha.
struct Pixel {
  int r, g, b, a;
};
Pixel PixelAt(cairo_surface_t* surface, int x, int y);

// Empty when two image surfaces of one size and format hold the same bytes
// in every pixel, else where the first difference is and what it is.
std::string PixelDifference(cairo_surface_t* actual, cairo_surface_t* expected);

}  // namespace cgtest
