// PNG through libpng's simplified reading API, which handles every colour
// type and bit depth, palettes, tRNS transparency, 16-bit samples,
// interlacing, gamma and the colour chunks, and reports errors through its
// own setjmp handler instead of aborting.
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "decoders/image_decoders.h"
#include "foundation/plain_text.h"
#include "handles/handle.h"

namespace {

// libpng 1.6.39's simplified reader gets interlaced 16-bit files wrong when
// asked for 8-bit output (every row after the second repeats it), while its
// 16-bit linear output of the same files is right. Those files are
// therefore read as linear light and encoded to sRGB here, which is the
// conversion the reader itself applies to 16-bit files.
bool NeedsLinearRead(const std::uint8_t* bytes) {
  // IHDR is the first chunk (the reader has checked that): bit depth at
  // offset 24, interlace method at offset 28.
  return bytes[24] == 16 && bytes[28] != 0;
}

// libpng's own words for what was wrong with the file.
std::string Damaged(const png_image& image) {
  return "damaged PNG image (" + PlainText(image.message) + ")";
}

decoders::DecodedImage Refused(std::string problem) { return {nullptr, std::move(problem)}; }

std::uint8_t LinearToSrgb8(double linear) {
  double v = linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
}

// Reads the pixels as linear light into `data`; the problem when that fails.
std::string FinishLinear(png_image& image, std::uint8_t* data, int stride,
                         const decoders::DecodeLimits& limits) {
  // The 16-bit buffer is twice the size of the image: it has to fit the
  // same limit.
  if (std::uint64_t{image.width} * image.height * 8 > limits.max_bytes) {
    return "image larger than " + std::to_string(limits.max_bytes >> 20) +
           " MiB of pixels at 16 bits a sample";
  }
  image.format = PNG_FORMAT_LINEAR_RGB_ALPHA;
  std::vector<std::uint16_t> linear(static_cast<std::size_t>(image.width) * image.height * 4);
  if (!png_image_finish_read(&image, nullptr, linear.data(), 0, nullptr)) return Damaged(image);
  static const std::vector<std::uint8_t> srgb = [] {
    std::vector<std::uint8_t> t(65536);
    for (std::size_t i = 0; i < t.size(); ++i) t[i] = LinearToSrgb8(i / 65535.0);
    return t;
  }();
  const std::uint16_t* in = linear.data();
  for (std::uint32_t y = 0; y < image.height; ++y) {
    std::uint8_t* p = data + static_cast<std::ptrdiff_t>(y) * stride;
    for (std::uint32_t x = 0; x < image.width; ++x, in += 4, p += 4) {
      // Linear output is premultiplied: take the alpha out before encoding,
      // put it back (in 8 bits) for Cairo.
      const unsigned a16 = in[3];
      const unsigned a8 = (a16 * 255 + 32767) / 65535;
      auto channel = [&](unsigned c16) -> std::uint8_t {
        if (a16 == 0) return 0;
        const unsigned straight = std::min(65535u, (c16 * 65535 + a16 / 2) / a16);
        return static_cast<std::uint8_t>((srgb[straight] * a8 + 127) / 255);
      };
      p[decoders::kRedByte] = channel(in[0]);
      p[decoders::kGreenByte] = channel(in[1]);
      p[decoders::kBlueByte] = channel(in[2]);
      p[decoders::kAlphaByte] = static_cast<std::uint8_t>(a8);
    }
  }
  return {};
}

}  // namespace

decoders::DecodedImage decoders::DecodePng(const std::uint8_t* bytes, std::size_t length,
                                           const DecodeLimits& limits) {
  if (!bytes || length < 8 || png_sig_cmp(bytes, 0, 8) != 0) return Refused("not a PNG image");

  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  // libpng's state for the image goes however the reading ends.
  const Handle<png_image, png_image_free> reading(&image);
  if (!png_image_begin_read_from_memory(&image, bytes, length)) return Refused(Damaged(image));
  if (std::string problem = ImageSizeProblem(image.width, image.height, limits); !problem.empty()) {
    return Refused(std::move(problem));
  }
  image.format = kLittleEndian ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;

  CairoSurface surface(cairo_image_surface_create(
      CAIRO_FORMAT_ARGB32, static_cast<int>(image.width), static_cast<int>(image.height)));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    return Refused("no memory for the image");
  }
  std::uint8_t* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  if (NeedsLinearRead(bytes)) {
    if (std::string problem = FinishLinear(image, data, stride, limits); !problem.empty()) {
      return Refused(std::move(problem));
    }
    cairo_surface_mark_dirty(surface.get());
    return {std::move(surface), {}};
  }
  if (!png_image_finish_read(&image, nullptr, data, stride, nullptr)) return Refused(Damaged(image));

  // The simplified API gives straight alpha; Cairo wants it premultiplied.
  const int alpha = kAlphaByte;
  for (std::uint32_t y = 0; y < image.height; ++y) {
    std::uint8_t* p = data + static_cast<std::ptrdiff_t>(y) * stride;
    for (std::uint32_t x = 0; x < image.width; ++x, p += 4) {
      const unsigned a = p[alpha];
      if (a == 255) continue;
      for (int k = 0; k < 4; ++k) {
        if (k == alpha) continue;
        p[k] = static_cast<std::uint8_t>((p[k] * a + 127) / 255);
      }
    }
  }
  cairo_surface_mark_dirty(surface.get());
  return {std::move(surface), {}};
}
