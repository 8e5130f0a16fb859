#include "canvas.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "appkit/view.h"
#include "cg/cg_cairo_context.h"
#include "cg/ns_graphics_context.h"
#include "draw/pintra.h"

namespace drawtest {

Canvas::Canvas(int width, int height, Surface surface)
    : width_(width), height_(height) {
  const bool opaque = surface == Surface::kOpaqueWhite;
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface_);
  if (opaque) {
    cairo_set_source_rgb(cr, 1, 1, 1);
  } else {
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  }
  cairo_paint(cr);
  cairo_destroy(cr);
  context_ = CGCairoContextCreate(surface_, static_cast<CGFloat>(width),
                                  static_cast<CGFloat>(height), true);
  view_ = new NSView(NSMakeRect(0, 0, static_cast<CGFloat>(width), static_cast<CGFloat>(height)));
  Bind();
}

Canvas::~Canvas() {
  // The port holds on to its last context; binding again while no context
  // is current lets the canvas's context go with the canvas.
  SetPort(view_);
  view_->release();
  CGContextRelease(context_);
  cairo_surface_destroy(surface_);
}

void Canvas::Bind() {
  NSGraphicsContext graphics(context_, true);
  NSGraphicsContext::setCurrentContext(&graphics);
  SetPort(view_);
  NSGraphicsContext::setCurrentContext(nullptr);
}

std::uint32_t Canvas::Pixel(int x, int y) {
  cairo_surface_flush(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  return reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
}

int Canvas::Ink(int x, int y) {
  const std::uint32_t p = Pixel(x, y);
  const int a = p >> 24, r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
  return std::max(0, a - (r + g + b) / 3);
}

int Canvas::InkedPixels(int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(height_, y1); ++y) {
    for (int x = std::max(0, x0); x < std::min(width_, x1); ++x) n += Ink(x, y) > 0;
  }
  return n;
}

bool Canvas::SameAs(Canvas& other) {
  if (width_ != other.width_ || height_ != other.height_) return false;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (Pixel(x, y) != other.Pixel(x, y)) return false;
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
  if (cairo_image_surface_get_format(s) == CAIRO_FORMAT_RGB24) p |= 0xff000000u;
  return p;
}

}  // namespace

::testing::AssertionResult MatchesReference(Canvas& canvas, const std::string& name) {
  namespace fs = std::filesystem;
  const fs::path reference = fs::path(CAROMBLE_TEST_DIR) / "reference" / (name + ".png");
  cairo_surface_t* actual = canvas.surface();
  cairo_surface_flush(actual);

  if (const char* update = std::getenv("CAROMBLE_UPDATE_REFERENCES"); update && *update == '1') {
    if (cairo_surface_write_to_png(actual, reference.c_str()) != CAIRO_STATUS_SUCCESS) {
      return ::testing::AssertionFailure() << "cannot write " << reference;
    }
  }

  cairo_surface_t* expected = cairo_image_surface_create_from_png(reference.c_str());
  auto fail = [&](const std::string& why) {
    const fs::path kept = fs::path(CAROMBLE_BINARY_DIR) / "tests" / "draw" / "actual";
    fs::create_directories(kept);
    cairo_surface_write_to_png(actual, (kept / (name + ".png")).c_str());
    cairo_surface_destroy(expected);
    return ::testing::AssertionFailure()
           << name << ": " << why << " (drawn: " << (kept / (name + ".png")).string() << ")";
  };
  if (cairo_surface_status(expected) != CAIRO_STATUS_SUCCESS) return fail("no reference");
  if (cairo_image_surface_get_width(expected) != canvas.width() ||
      cairo_image_surface_get_height(expected) != canvas.height()) {
    return fail("reference has another size");
  }
  // Antialiasing may round a step differently from one library build to
  // the next; a shape that moved or changed shows far larger differences.
  constexpr int kTolerance = 8;
  int differing = 0;
  std::ostringstream first;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const std::uint32_t a = canvas.Pixel(x, y), e = PixelOf(expected, x, y);
      for (int shift = 0; shift < 32; shift += 8) {
        const int da = static_cast<int>((a >> shift) & 0xff) - static_cast<int>((e >> shift) & 0xff);
        if (std::abs(da) > kTolerance) {
          if (differing++ == 0) {
            first << "first at (" << x << ", " << y << "): drawn 0x" << std::hex << a
                  << ", reference 0x" << e;
          }
          break;
        }
      }
    }
  }
  if (differing > 0) return fail(std::to_string(differing) + " pixels differ, " + first.str());
  cairo_surface_destroy(expected);
  return ::testing::AssertionSuccess();
}

}  // namespace drawtest
