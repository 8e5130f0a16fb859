// Rectangle fills give exactly the pixels Cairo's own fill gives, whichever
// way the context takes (opaque boxes on whole pixels are written directly),
// and saved states bring back transforms and clips however few of them
// touched Cairo.
#include <gtest/gtest.h>

#include <cstring>

#include "fixtures.h"

namespace cgtest {
namespace {

// A W × H ARGB32 surface at `scale` pixels per point, painted one blue.
CairoSurface Surface(int w, int h, double scale) {
  CairoSurface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(w * scale),
                                            static_cast<int>(h * scale)));
  cairo_surface_set_device_scale(s.get(), scale, scale);
  CairoContext cr(cairo_create(s.get()));
  cairo_set_source_rgba(cr.get(), 0.2, 0.4, 0.6, 1);
  cairo_paint(cr.get());
  return s;
}

// Whether two surfaces of one size and format hold the same bytes.
bool SameBytes(cairo_surface_t* a, cairo_surface_t* b) {
  cairo_surface_flush(a);
  cairo_surface_flush(b);
  const int h = cairo_image_surface_get_height(a);
  const int stride = cairo_image_surface_get_stride(a);
  return std::memcmp(cairo_image_surface_get_data(a), cairo_image_surface_get_data(b),
                     static_cast<std::size_t>(h) * stride) == 0;
}

struct FillCase {
  const char* what;
  double scale;
  bool flipped;
  CGFloat tx, ty;       // translation of the CTM
  CGFloat sx, sy;       // scale of the CTM
  CGRect clip;          // empty width: no clip
  CGRect rect;
  CGFloat r, g, b, a;
  CGBlendMode blend;
};

TEST(FillRect, SamePixelsAsCairosOwnFill) {
  const FillCase cases[] = {
      {"a cell in white", 1, true, 0, 0, 1, 1, {}, {16, 32, 16, 16}, 1, 1, 1, 1, kCGBlendModeNormal},
      {"a grey between levels", 1, true, 0, 0, 1, 1, {}, {3, 4, 20, 9}, 0.5, 1.0 / 3, 0.7, 1,
       kCGBlendModeNormal},
      {"under a translation", 1, true, 5, 7, 1, 1, {}, {1, 2, 10, 10}, 0.9, 0.1, 0.3, 1,
       kCGBlendModeNormal},
      {"unflipped", 1, false, 0, 0, 1, 1, {}, {4, 4, 12, 6}, 0, 0, 0, 1, kCGBlendModeNormal},
      {"at device scale 2", 2, true, 0, 0, 1, 1, {}, {1.5, 2, 7, 9.5}, 0.25, 0.5, 0.75, 1,
       kCGBlendModeNormal},
      {"negative width", 1, true, 0, 0, 1, 1, {}, {30, 5, -12, 8}, 1, 0, 0, 1, kCGBlendModeNormal},
      {"partly off the surface", 1, true, 0, 0, 1, 1, {}, {-5, 40, 20, 30}, 0, 1, 0, 1,
       kCGBlendModeNormal},
      {"clipped to a box", 1, true, 0, 0, 1, 1, {8, 8, 10, 10}, {0, 0, 40, 40}, 0, 0, 1, 1,
       kCGBlendModeNormal},
      {"clipped off pixel edges", 1, true, 0, 0, 1, 1, {8.5, 8, 10, 10.25}, {0, 0, 40, 40}, 0, 0,
       1, 1, kCGBlendModeNormal},
      {"under a scale", 1, true, 0, 0, 2, 3, {}, {1, 1, 5.5, 4}, 1, 1, 0, 1, kCGBlendModeNormal},
      {"off pixel edges", 1, true, 0, 0, 1, 1, {}, {2.5, 3.25, 9, 9}, 0.1, 0.2, 0.3, 1,
       kCGBlendModeNormal},
      {"translucent", 1, true, 0, 0, 1, 1, {}, {2, 3, 9, 9}, 0.1, 0.2, 0.3, 0.5,
       kCGBlendModeNormal},
      {"multiplied", 1, true, 0, 0, 1, 1, {}, {2, 3, 9, 9}, 0.8, 0.2, 0.3, 1,
       kCGBlendModeMultiply},
  };
  for (const FillCase& k : cases) {
    SCOPED_TRACE(k.what);
    CairoSurface ours = Surface(48, 48, k.scale), cairos = Surface(48, 48, k.scale);

    cg::ContextHandle c(CGCairoContextCreate(ours.get(), 48, 48, k.flipped));
    CGContextTranslateCTM(c.get(), k.tx, k.ty);
    CGContextScaleCTM(c.get(), k.sx, k.sy);
    if (k.clip.width != 0) CGContextClipToRect(c.get(), k.clip);
    CGContextSetBlendMode(c.get(), k.blend);
    CGContextSetRGBFillColor(c.get(), k.r, k.g, k.b, k.a);
    CGContextFillRect(c.get(), k.rect);
    c.reset();

    CairoContext cr(cairo_create(cairos.get()));
    if (!k.flipped) {
      cairo_translate(cr.get(), 0, 48);
      cairo_scale(cr.get(), 1, -1);
    }
    cairo_translate(cr.get(), k.tx, k.ty);
    cairo_scale(cr.get(), k.sx, k.sy);
    if (k.clip.width != 0) {
      cairo_rectangle(cr.get(), k.clip.x, k.clip.y, k.clip.width, k.clip.height);
      cairo_clip(cr.get());
    }
    cairo_set_operator(
        cr.get(), k.blend == kCGBlendModeMultiply ? CAIRO_OPERATOR_MULTIPLY : CAIRO_OPERATOR_OVER);
    cairo_set_source_rgba(cr.get(), k.r, k.g, k.b, k.a);
    cairo_move_to(cr.get(), k.rect.x, k.rect.y);
    cairo_line_to(cr.get(), k.rect.x + k.rect.width, k.rect.y);
    cairo_line_to(cr.get(), k.rect.x + k.rect.width, k.rect.y + k.rect.height);
    cairo_line_to(cr.get(), k.rect.x, k.rect.y + k.rect.height);
    cairo_close_path(cr.get());
    cairo_fill(cr.get());
    cr.reset();

    EXPECT_TRUE(SameBytes(ours.get(), cairos.get()));
  }
}

// A clip and a transform made inside saved states end with them, at every
// depth, while states that changed neither cost Cairo nothing.
TEST(FillRect, RestoreEndsClipsAndTransformsMadeInside) {
  CairoSurface s = Surface(40, 40, 1);
  cg::ContextHandle c(CGCairoContextCreate(s.get(), 40, 40, true));
  CGContextSetRGBFillColor(c.get(), 1, 1, 1, 1);
  CGContextSaveGState(c.get());  // never touches Cairo's state
  CGContextSaveGState(c.get());
  CGContextClipToRect(c.get(), CGRectMake(0, 0, 10, 10));
  CGContextTranslateCTM(c.get(), 20, 0);
  CGContextSaveGState(c.get());
  CGContextRestoreGState(c.get());
  CGContextFillRect(c.get(), CGRectMake(0, 0, 40, 40));  // clipped away entirely
  CGContextRestoreGState(c.get());
  CGContextFillRect(c.get(), CGRectMake(0, 0, 5, 5));
  CGContextRestoreGState(c.get());
  CGContextSetRGBFillColor(c.get(), 0, 0, 0, 1);
  CGContextFillRect(c.get(), CGRectMake(30, 30, 5, 5));
  c.reset();
  EXPECT_EQ(PixelAt(s.get(), 2, 2).r, 255);  // the fill after the first restore
  EXPECT_EQ(PixelAt(s.get(), 22, 2).r, 51);  // nothing landed under the translation
  EXPECT_EQ(PixelAt(s.get(), 7, 7).r, 51);   // nor inside the clip
  EXPECT_EQ(PixelAt(s.get(), 32, 32).r, 0);  // no clip at all once both are gone
}

}  // namespace
}  // namespace cgtest
