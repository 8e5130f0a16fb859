// Decoded images and drawing them scaled into a rectangle.
#include <cairo.h>

#include <cmath>

#include <vector>

#include "cg/cg_image.h"
#include "cg/context_internal.h"
#include "cg/data_provider_internal.h"
#include "cg/display_list_internal.h"
#include "cg/graphics_state_internal.h"
#include "cg/painting_internal.h"
#include "decoders/image_decoders.h"
#include "foundation/object.h"
#include "handles/cairo_handles.h"

struct CGImage : NSObject {
  CairoSurface surface;  // ARGB32, premultiplied
  std::size_t width = 0, height = 0;
  bool interpolate = true;
};

namespace {

using Decoder = decoders::DecodedImage (*)(const std::uint8_t*, std::size_t,
                                           const decoders::DecodeLimits&);

CGImageRef CreateImage(CGDataProviderRef source, const CGFloat decode[], bool interpolate,
                       Decoder decoder) {
  // Decode arrays remap sample values; no caller has one and none is
  // supported, so asking for one is refused rather than ignored.
  if (decode) return nullptr;
  std::vector<std::uint8_t> storage;
  const std::uint8_t* bytes;
  std::size_t length;
  if (!cg::ProviderBytes(source, storage, &bytes, &length)) return nullptr;
  decoders::DecodedImage decoded = decoder(bytes, length, decoders::kPictureLimits);
  if (!decoded.surface) {
    cg::SetProviderProblem(source, std::move(decoded.problem));
    return nullptr;
  }
  CairoSurface surface = std::move(decoded.surface);
  auto* image = new CGImage;
  image->width = static_cast<std::size_t>(cairo_image_surface_get_width(surface.get()));
  image->height = static_cast<std::size_t>(cairo_image_surface_get_height(surface.get()));
  image->surface = std::move(surface);
  image->interpolate = interpolate;
  return image;
}

}  // namespace

CGImageRef CGImageCreateWithPNGDataProvider(CGDataProviderRef source, const CGFloat decode[],
                                            bool shouldInterpolate, CGColorRenderingIntent) {
  return CreateImage(source, decode, shouldInterpolate, decoders::DecodePng);
}

CGImageRef CGImageCreateWithJPEGDataProvider(CGDataProviderRef source, const CGFloat decode[],
                                             bool shouldInterpolate, CGColorRenderingIntent) {
  return CreateImage(source, decode, shouldInterpolate, decoders::DecodeJpeg);
}

CGImageRef CGImageRetain(CGImageRef image) {
  if (image) image->retain();
  return image;
}

void CGImageRelease(CGImageRef image) {
  if (image) image->release();
}

std::size_t CGImageGetWidth(CGImageRef image) { return image ? image->width : 0; }
std::size_t CGImageGetHeight(CGImageRef image) { return image ? image->height : 0; }

void CGContextDrawImage(CGContextRef c, CGRect rect, CGImageRef image) {
  if (!c || !image || rect.width == 0 || rect.height == 0) return;
  // Image pixel (u, v), v counted down from the first row, lands at
  // (x + u·w/W, y + h − v·h/H): the first row along the greater y.
  cairo_matrix_t to_user;
  cairo_matrix_init(&to_user, rect.width / static_cast<double>(image->width), 0, 0,
                    -rect.height / static_cast<double>(image->height), rect.x,
                    static_cast<double>(rect.y) + rect.height);
  cairo_matrix_t to_image = to_user;
  if (cairo_matrix_invert(&to_image) != CAIRO_STATUS_SUCCESS) return;
  // The rectangle's pixels, and one more for its antialiased edges.
  const cg::PixelBox reach =
      cg::UserBoxReach(c, rect.x, rect.y, double(rect.x) + rect.width, double(rect.y) + rect.height, 1);
  cg::WithPathSetAside(c, [&] {
    cg::Rectangle(c, rect.x, rect.y, rect.width, rect.height);
    cg::Item item = cg::ItemFor(c, cg::ItemKind::kImage);
    item.more().image.reset(CGImageRetain(image));
    item.more().to_image = to_image;
    item.more().interpolate = image->interpolate;
    cg::Submit(c, std::move(item), reach);
  });
}

cairo_surface_t* cg::ImageSurface(const CGImage* image) { return image->surface.get(); }
