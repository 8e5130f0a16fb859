/*
 * Turns PNG files into black-and-white pictures and compares two of them pixel by pixel, answering
 * with an empty string or one sentence about the first problem met. Reading goes through libpng's
 * simplified API, which converts the input to 8-bit grey before each pixel is thresholded. Writing
 * uses the older row-by-row API, since the references are stored at one bit a pixel. The
 * comparison writes only in update mode, and then the snapshot just read becomes the reference.
 */
#include "one_bit_picture.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>

namespace replay {

namespace {

// A one-bit greyscale PNG, white 1, as the references are kept.
bool WriteOneBit(const std::string& path, const OneBitPicture& p) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports an error by jumping back here, so this one branch cleans up after a failure in
  // the calls below too.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, p.width, p.height, 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> line((p.width + 7) / 8);
  for (int y = 0; y < p.height; ++y) {
    std::fill(line.begin(), line.end(), 0);
    for (int x = 0; x < p.width; ++x) {
      // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
      if (!p.black_at(x, y)) line[x / 8] |= static_cast<png_byte>(0x80u >> (x % 8));
    }
    png_write_row(png, line.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Closing flushes buffered data, so a failure here means the file is incomplete.
  return std::fclose(f) == 0;
}

}  // namespace

bool ReadOneBit(const std::string& path, OneBitPicture& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_GRAY;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  out = OneBitPicture{};
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.black.resize(pixels.size());
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    // Grey 127 counts as black and 128 as white, but both also add to the count of others.
    out.black[i] = pixels[i] < 128;
    if (pixels[i] != 0 && pixels[i] != 255) ++out.other;
  }
  return true;
}

std::string CompareOneBit(const std::string& actual, const std::string& reference) {
  OneBitPicture got, want;
  if (!ReadOneBit(actual, got)) return "no snapshot at " + actual;
  if (got.other) return std::to_string(got.other) + " pixels of " + actual + " are grey";
  // Decided after the grey check, so a grey snapshot never becomes a reference, and before the
  // reference is read, so a missing one can be created.
  if (const char* u = std::getenv("CAROMBLE_UPDATE_REFERENCES"); u && *u == '1') {
    return WriteOneBit(reference, got) ? "" : "cannot write " + reference;
  }
  if (!ReadOneBit(reference, want)) return "no reference at " + reference;
  // Sizes must agree first, because the loop below indexes both pictures with the same
  // coordinates.
  if (got.width != want.width || got.height != want.height) {
    return "size " + std::to_string(got.width) + "x" + std::to_string(got.height) +
           ", reference " + std::to_string(want.width) + "x" + std::to_string(want.height);
  }
  int differing = 0, first_x = -1, first_y = -1;
  for (int y = 0; y < got.height; ++y) {
    for (int x = 0; x < got.width; ++x) {
      // The counter moves only on a difference, so the position kept is the topmost one, leftmost
      // in its row.
      if (got.black_at(x, y) != want.black_at(x, y) && differing++ == 0) first_x = x, first_y = y;
    }
  }
  if (!differing) return "";
  return std::to_string(differing) + " pixels differ, the first at (" + std::to_string(first_x) +
         ", " + std::to_string(first_y) + ") (actual: " + actual + ", reference: " + reference +
         ")";
}

}  // namespace replay
