// PNG through libpng's simplified reading API, which handles every colour
// type and bit depth, palettes, tRNS transparency, 16-bit samples,
// interlacing, gamma and the colour chunks, and reports errors through its
// own setjmp handler instead of aborting.
#include <png.h>

#include <cstring>

#include "cg/decode_limits.h"
#include "cg/image_decoders.h"

bool cg::ImageSizeAllowed(std::uint64_t width, std::uint64_t height) {
  return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
         width * height * 4 <= kMaxImageBytes;
}

cairo_surface_t* cg::DecodePng(const std::uint8_t* bytes, std::size_t length) {
  if (!bytes || length < 8 || png_sig_cmp(bytes, 0, 8) != 0) return nullptr;

  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes, length)) {
    png_image_free(&image);
    return nullptr;
  }
  if (!ImageSizeAllowed(image.width, image.height)) {
    png_image_free(&image);
    return nullptr;
  }
  image.format = kLittleEndian ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;

  cairo_surface_t* surface = cairo_image_surface_create(
      CAIRO_FORMAT_ARGB32, static_cast<int>(image.width), static_cast<int>(image.height));
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    png_image_free(&image);
    return nullptr;
  }
  std::uint8_t* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  if (!png_image_finish_read(&image, nullptr, data, stride, nullptr)) {
    png_image_free(&image);
    cairo_surface_destroy(surface);
    return nullptr;
  }
  png_image_free(&image);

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
  cairo_surface_mark_dirty(surface);
  return surface;
}
