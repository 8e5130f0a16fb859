/*
 * Gives drawing tests a cairo image surface to draw on and ways to judge the result. The surface
 * is filled first and then handed to the view that the drawing code paints through. Single pixels
 * are read straight from the surface's memory, and the ink measure, the area count and the exact
 * comparison are all built on that read. The reference check compares the same pixels with a
 * stored PNG, allowing a small difference per channel, and keeps the drawn picture when they
 * disagree.
 */
#include "canvas.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "draw/pintra.h"

namespace drawtest {

namespace {

// The canvas's surface, ARGB32 filled as asked before any drawing.
CairoSurface PreparedSurface(int width, int height, Surface surface) {
  CairoSurface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  CairoContext cr(cairo_create(s.get()));
  if (surface == Surface::kOpaqueWhite) {
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
  } else {
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_CLEAR);
  }
  cairo_paint(cr.get());
  return s;
}

}  // namespace

Canvas::Canvas(int width, int height, Surface surface)
    : width_(width), height_(height), view_(PreparedSurface(width, height, surface)) {}

std::uint32_t Canvas::pixel(int x, int y) {
  // Pending drawing must reach the memory before it is read directly.
  cairo_surface_flush(surface());
  const unsigned char* data = cairo_image_surface_get_data(surface());
  const int stride = cairo_image_surface_get_stride(surface());
  // The stride counts bytes, so the row offset is added before the cast and x then counts whole
  // pixels. Nothing checks the bounds: x and y must lie on the canvas.
  return reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
}

int Canvas::ink(int x, int y) {
  const std::uint32_t p = pixel(x, y);
  const int a = p >> 24, r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
  // Opaque white gives 255 - 255 = 0, opaque black 255 - 0 = 255, and opaque pure red 255 - 85 =
  // 170.
  return std::max(0, a - (r + g + b) / 3);
}

int Canvas::inked_pixels(int x0, int y0, int x1, int y1) {
  int n = 0;
  // The rectangle is clipped to the canvas, so it may reach past the edges; an empty or reversed
  // one counts 0.
  for (int y = std::max(0, y0); y < std::min(height_, y1); ++y) {
    for (int x = std::max(0, x0); x < std::min(width_, x1); ++x) n += ink(x, y) > 0;
  }
  return n;
}

bool Canvas::same_as(Canvas& other) {
  if (width_ != other.width_ || height_ != other.height_) return false;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (pixel(x, y) != other.pixel(x, y)) return false;
    }
  }
  return true;
}

namespace {

// A reference without transparency is read back as RGB24: opaque.
std::uint32_t PixelOf(cairo_surface_t* s, int x, int y) {
  const unsigned char* data = cairo_image_surface_get_data(s);
  std::uint32_t p =
      reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(s))[x];
  // RGB24 leaves the top byte undefined, so it is set to 255 to compare equal with an opaque
  // canvas pixel's alpha.
  if (cairo_image_surface_get_format(s) == CAIRO_FORMAT_RGB24) p |= 0xff000000u;
  return p;
}

}  // namespace

::testing::AssertionResult MatchesReference(Canvas& canvas, const std::string& name) {
  namespace fs = std::filesystem;
  const fs::path reference = fs::path(CAROMBLE_TEST_DIR) / "reference" / (name + ".png");
  cairo_surface_t* actual = canvas.surface();
  cairo_surface_flush(actual);

  // After writing, the check carries on and compares against the file just written.
  if (const char* update = std::getenv("CAROMBLE_UPDATE_REFERENCES"); update && *update == '1') {
    if (cairo_surface_write_to_png(actual, reference.c_str()) != CAIRO_STATUS_SUCCESS) {
      return ::testing::AssertionFailure() << "cannot write " << reference;
    }
  }

  const CairoSurface expected(cairo_image_surface_create_from_png(reference.c_str()));
  auto fail = [&](const std::string& why) {
    const fs::path kept = fs::path(CAROMBLE_BINARY_DIR) / "tests" / "draw" / "actual";
    fs::create_directories(kept);
    cairo_surface_write_to_png(actual, (kept / (name + ".png")).c_str());
    return ::testing::AssertionFailure()
           << name << ": " << why << " (drawn: " << (kept / (name + ".png")).string() << ")";
  };
  // A missing or unreadable file still yields a surface object, one with an error status, so this
  // test comes before its size or pixels are used.
  if (cairo_surface_status(expected.get()) != CAIRO_STATUS_SUCCESS) return fail("no reference");
  // The loop below indexes the reference with the canvas's bounds, so the sizes must agree first.
  if (cairo_image_surface_get_width(expected.get()) != canvas.width() ||
      cairo_image_surface_get_height(expected.get()) != canvas.height()) {
    return fail("reference has another size");
  }
  // Antialiasing may round a step differently from one library build to
  // the next; a shape that moved or changed shows far larger differences.
  constexpr int kTolerance = 8;
  int differing = 0;
  std::ostringstream first;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const std::uint32_t a = canvas.pixel(x, y), e = PixelOf(expected.get(), x, y);
      for (int shift = 0; shift < 32; shift += 8) {
        const int da = static_cast<int>((a >> shift) & 0xff) - static_cast<int>((e >> shift) & 0xff);
        // A channel that is off by 8 passes; one off by 9 makes the pixel differ.
        if (std::abs(da) > kTolerance) {
          if (differing++ == 0) {
            first << "first at (" << x << ", " << y << "): drawn 0x" << std::hex << a
                  << ", reference 0x" << e;
          }
          // Leaves the channel loop, so a pixel counts once however many of its channels differ.
          break;
        }
      }
    }
  }
  if (differing > 0) return fail(std::to_string(differing) + " pixels differ, " + first.str());
  return ::testing::AssertionSuccess();
}

}  // namespace drawtest
