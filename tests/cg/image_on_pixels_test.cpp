// An image that lands pixel for pixel on whole device pixels is composited
// straight onto the surface, with exactly the pixels Cairo gives it, and
// only then: each case draws a translucent image through a context, and
// again through one whose clip is a path over the whole surface (which
// makes every drawing take Cairo's way), and compares the two surfaces.
#include <gtest/gtest.h>

#include <cmath>

#include "cg/context_internal.h"
#include "fixtures.h"

namespace cgtest {
namespace {

constexpr int kWidth = 48, kHeight = 40;

// A 16 × 16 shaded disc with soft edges: every alpha from clear to opaque.
cg::ImageHandle Ball(bool interpolate) {
  PngLayout layout;
  layout.width = layout.height = 16;
  const Bytes png = EncodePng(layout, [](int x, int y) {
    const double d = std::hypot(x - 7.5, y - 7.5) / 8;
    const auto a = static_cast<std::uint16_t>(d >= 1 ? 0 : 65535 * (1 - d * d));
    return Rgba16{static_cast<std::uint16_t>(x * 4000), static_cast<std::uint16_t>(y * 4000),
                  40000, a};
  });
  return PngFromBytes(png, interpolate);
}

struct Case {
  const char* what;
  bool direct;  // whether it must be composited straight onto the pixels
  double scale = 1;
  CGFloat tx = 0, ty = 0;
  CGRect rect = CGRectMake(8, 6, 16, 16);
  bool mirrored = false;  // drawn with the context's flip undone: upright in a flipped context
  bool interpolate = true;
  CGRect clip = {};
  CGBlendMode blend = kCGBlendModeNormal;
  bool shadow = false;
  bool transparent = false;
};

CairoSurface Surface(const Case& k) {
  CairoSurface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(kWidth * k.scale),
                                            static_cast<int>(kHeight * k.scale)));
  cairo_surface_set_device_scale(s.get(), k.scale, k.scale);
  if (!k.transparent) {
    CairoContext cr(cairo_create(s.get()));
    cairo_set_source_rgb(cr.get(), 0.9, 0.6, 0.2);
    cairo_paint(cr.get());
  }
  return s;
}

void Draw(CGContextRef c, const Case& k, CGImageRef image) {
  CGContextTranslateCTM(c, k.tx, k.ty);
  if (k.clip.width != 0) CGContextClipToRect(c, k.clip);
  CGContextSetBlendMode(c, k.blend);
  if (k.shadow) CGContextSetShadow(c, CGSizeMake(2, -2), 2);
  CGRect r = k.rect;
  if (k.mirrored) {
    // As a picture is drawn upright in a flipped view.
    CGContextTranslateCTM(c, 0, r.y * 2 + r.height);
    CGContextScaleCTM(c, 1, -1);
  }
  CGContextDrawImage(c, r, image);
}

TEST(ImageOnPixels, SamePixelsAsCairoWhereverItApplies) {
  const Case cases[] = {
      {"upright, on whole pixels", true, 1, 0, 0, CGRectMake(8, 6, 16, 16), true},
      {"at the surface's corner", true, 1, 0, 0, CGRectMake(0, 0, 16, 16), true},
      {"without smoothing", true, 1, 0, 0, CGRectMake(8, 6, 16, 16), true, false},
      {"on a transparent surface", true, 1, 0, 0, CGRectMake(8, 6, 16, 16), true, true, {},
       kCGBlendModeNormal, false, true},
      {"moved by whole pixels", true, 1, 5, 3, CGRectMake(8, 6, 16, 16), true},
      {"upside down (the flip not undone)", false},
      {"moved by half a pixel", false, 1, 0.5f, 0, CGRectMake(8, 6, 16, 16), true},
      {"scaled up", false, 1, 0, 0, CGRectMake(8, 6, 24, 24), true},
      {"at device scale 2", false, 2, 0, 0, CGRectMake(8, 6, 16, 16), true},
      {"at device scale 2, drawn at half size", true, 2, 0, 0, CGRectMake(8, 6, 8, 8), true},
      {"partly off the surface", false, 1, 0, 0, CGRectMake(40, 30, 16, 16), true},
      {"cut by the clip", false, 1, 0, 0, CGRectMake(8, 6, 16, 16), true, true,
       CGRectMake(0, 0, 20, 40)},
      {"inside the clip", true, 1, 0, 0, CGRectMake(8, 6, 16, 16), true, true,
       CGRectMake(4, 4, 30, 30)},
      {"exclusive-or", false, 1, 0, 0, CGRectMake(8, 6, 16, 16), true, true, {},
       kCGBlendModeXOR},
      {"with a shadow", false, 1, 0, 0, CGRectMake(8, 6, 16, 16), true, true, {},
       kCGBlendModeNormal, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    cg::ImageHandle image = Ball(k.interpolate);
    ASSERT_NE(image, nullptr);
    CairoSurface ours = Surface(k);
    CairoSurface cairos = Surface(k);
    cg::ContextHandle c(CGCairoContextCreate(ours.get(), kWidth, kHeight, true));
    Draw(c.get(), k, image.get());
    EXPECT_EQ(c->taken.images_on_pixels > 0, k.direct);
    c.reset();

    cg::ContextHandle general(CGCairoContextCreate(cairos.get(), kWidth, kHeight, true));
    CGContextAddRect(general.get(), CGRectMake(0, 0, kWidth, kHeight));
    CGContextClip(general.get());
    Draw(general.get(), k, image.get());
    EXPECT_EQ(general->taken.images_on_pixels, 0u);
    general.reset();

    EXPECT_EQ(PixelDifference(ours.get(), cairos.get()), "");
  }
}

}  // namespace
}  // namespace cgtest
