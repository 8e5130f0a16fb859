/*
 * Stores pictures as 1-bit greyscale PNG files and reads them back through libpng, for comparing
 * drawn grids with references. Saving packs white as 1 and black as 0, and loading expands each
 * pixel to a grey byte and splits at 128, so a saved picture reads back unchanged. A failed load
 * gives an empty picture and a failed save gives false.
 */
#include "reference_png.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace {
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;
}  // namespace

std::string ReferencePath(const std::string& name) {
  return std::string(CAROMBLE_TEST_DIR) + "/reference/" + name;
}

Picture LoadReference(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  // Must be set before the size is computed: one byte per pixel makes the buffer width × height,
  // which the index below relies on.
  image.format = PNG_FORMAT_GRAY;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return {};
  }
  Picture rows(image.height, std::string(image.width, '.'));
  for (png_uint_32 y = 0; y < image.height; ++y) {
    for (png_uint_32 x = 0; x < image.width; ++x) {
      if (pixels[y * image.width + x] < 128) rows[y][x] = '#';
    }
  }
  return rows;
}

bool SaveReference(const std::string& path, const Picture& rows) {
  if (rows.empty()) return false;
  File f(std::fopen(path.c_str(), "wb"));
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // libpng reports later write errors by jumping back here, so this has to precede the first
  // writing call.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  const auto width = static_cast<png_uint_32>(rows[0].size());
  png_init_io(png, f.get());
  png_set_IHDR(png, info, width, static_cast<png_uint_32>(rows.size()), 1, PNG_COLOR_TYPE_GRAY,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> line((width + 7) / 8);
  for (const std::string& row : rows) {
    // Bits are only ever set below, so the previous row's whites must be cleared.
    std::fill(line.begin(), line.end(), 0);
    for (png_uint_32 x = 0; x < width; ++x) {
      if (row[x] != '#') line[x / 8] |= static_cast<png_byte>(0x80u >> (x % 8));  // white is 1
    }
    png_write_row(png, line.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}
