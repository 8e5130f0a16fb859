// Decoded images and drawing them scaled into a rectangle.
#include <cairo.h>
#include <pixman.h>

#include <cmath>

#include <vector>

#include "cg/cg_image.h"
#include "cg/context_internal.h"
#include "cg/data_provider_internal.h"
#include "cg/drawn_area_internal.h"
#include "cg/graphics_state_internal.h"
#include "cg/painting_internal.h"
#include "cg/surface_pixels_internal.h"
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

// Composites `image` by pixman straight onto the pixels, when that is all
// Cairo would do: it lands pixel for pixel on whole device pixels (no
// scaling, turning or mirroring), inside the clip box and the surface, with
// normal blending and no shadow. Cairo then composites the image with
// OVER at an integer offset, which is this same call without its setting
// up of a pattern, a path and a compositor. Returns false when the image
// must take Cairo's way.
bool DrawImageOnPixels(CGContext* c, const cairo_matrix_t& to_user, CGImage* image) {
  const cg::GState& st = c->state;
  if (st.shadow.on || st.blend != kCGBlendModeNormal || !st.clip_is_box) return false;
  const cg::SurfacePixels* target = cg::WritableSurface(c);
  if (!target || image->width > (1 << 16) || image->height > (1 << 16)) return false;
  cairo_matrix_t ctm, to_device;
  cairo_get_matrix(c->cr.get(), &ctm);
  cairo_matrix_multiply(&to_device, &to_user, &ctm);
  double sx = 1, sy = 1;
  cairo_surface_get_device_scale(c->surface.get(), &sx, &sy);
  const double tx = to_device.x0 * sx, ty = to_device.y0 * sy;
  if (to_device.xx * sx != 1 || to_device.yy * sy != 1 || to_device.xy != 0 ||
      to_device.yx != 0 || !(std::fabs(tx) < (1 << 24) && std::fabs(ty) < (1 << 24)) ||
      tx != std::floor(tx) || ty != std::floor(ty)) {
    return false;
  }
  const int w = static_cast<int>(image->width), h = static_cast<int>(image->height);
  const cg::PixelBox box{static_cast<int>(tx), static_cast<int>(ty), static_cast<int>(tx) + w,
                         static_cast<int>(ty) + h};
  const cg::PixelBox visible =
      target->bounds.intersect({st.clip_x0, st.clip_y0, st.clip_x1, st.clip_y1});
  if (!visible.contains(box)) return false;
  cairo_surface_t* from = image->surface.get();
  cairo_surface_flush(from);
  const PixmanImage source(pixman_image_create_bits(
      PIXMAN_a8r8g8b8, w, h, reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(from)),
      cairo_image_surface_get_stride(from)));
  const PixmanImage dest = cg::PixmanImageOf(*target);
  if (!source || !dest) return false;
  c->uniform.touched(box);  // counted as drawn by the direct write
  cg::BeginDirectWrite(c);
  pixman_image_composite32(PIXMAN_OP_OVER, source.get(), nullptr, dest.get(), 0, 0, 0, 0, box.x0,
                           box.y0, w, h);
  cg::EndDirectWrite(c, box);
  ++c->taken.images_on_pixels;
  return true;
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
  if (DrawImageOnPixels(c, to_user, image)) return;

  const CairoPattern pattern(cairo_pattern_create_for_surface(image->surface.get()));
  cairo_pattern_set_matrix(pattern.get(), &to_image);
  // Padding keeps the edge pixels at full strength up to the rectangle's
  // edges instead of fading them into transparency.
  cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(pattern.get(), image->interpolate ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
  // The rectangle's pixels, and one more for its antialiased edges.
  const cg::PixelBox reach =
      cg::UserBoxReach(c, rect.x, rect.y, double(rect.x) + rect.width, double(rect.y) + rect.height, 1);
  cg::WithPathSetAside(c, [&] {
    cairo_rectangle(c->cr.get(), rect.x, rect.y, rect.width, rect.height);
    cg::Paint(c, &reach, [&](cairo_t* cr) {
      cairo_set_source(cr, pattern.get());
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      cairo_fill(cr);
    });
  });
}
