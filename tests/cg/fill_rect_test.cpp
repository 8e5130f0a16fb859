// Rectangle fills give exactly the pixels Cairo's own fill gives, whichever
// way the context takes (opaque boxes on whole pixels are written directly),
// and saved states bring back transforms and clips however few of them
// touched Cairo.
#include <gtest/gtest.h>

#include <cstring>

#include "fixtures.h"

namespace cgtest {
namespace {

struct Surface {
  Surface(int w, int h, double scale) {
    s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(w * scale),
                                   static_cast<int>(h * scale));
    cairo_surface_set_device_scale(s, scale, scale);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgba(cr, 0.2, 0.4, 0.6, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
  }
  ~Surface() { cairo_surface_destroy(s); }
  bool SameAs(const Surface& o) const {
    cairo_surface_flush(s);
    cairo_surface_flush(o.s);
    const int h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    return std::memcmp(cairo_image_surface_get_data(s), cairo_image_surface_get_data(o.s),
                       static_cast<std::size_t>(h) * stride) == 0;
  }
  cairo_surface_t* s;
};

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
    Surface ours(48, 48, k.scale), cairos(48, 48, k.scale);

    CGContextRef c = CGCairoContextCreate(ours.s, 48, 48, k.flipped);
    CGContextTranslateCTM(c, k.tx, k.ty);
    CGContextScaleCTM(c, k.sx, k.sy);
    if (k.clip.width != 0) CGContextClipToRect(c, k.clip);
    CGContextSetBlendMode(c, k.blend);
    CGContextSetRGBFillColor(c, k.r, k.g, k.b, k.a);
    CGContextFillRect(c, k.rect);
    CGContextRelease(c);

    cairo_t* cr = cairo_create(cairos.s);
    if (!k.flipped) {
      cairo_translate(cr, 0, 48);
      cairo_scale(cr, 1, -1);
    }
    cairo_translate(cr, k.tx, k.ty);
    cairo_scale(cr, k.sx, k.sy);
    if (k.clip.width != 0) {
      cairo_rectangle(cr, k.clip.x, k.clip.y, k.clip.width, k.clip.height);
      cairo_clip(cr);
    }
    cairo_set_operator(cr, k.blend == kCGBlendModeMultiply ? CAIRO_OPERATOR_MULTIPLY
                                                           : CAIRO_OPERATOR_OVER);
    cairo_set_source_rgba(cr, k.r, k.g, k.b, k.a);
    cairo_move_to(cr, k.rect.x, k.rect.y);
    cairo_line_to(cr, k.rect.x + k.rect.width, k.rect.y);
    cairo_line_to(cr, k.rect.x + k.rect.width, k.rect.y + k.rect.height);
    cairo_line_to(cr, k.rect.x, k.rect.y + k.rect.height);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_destroy(cr);

    EXPECT_TRUE(ours.SameAs(cairos));
  }
}

// A clip and a transform made inside saved states end with them, at every
// depth, while states that changed neither cost Cairo nothing.
TEST(FillRect, RestoreEndsClipsAndTransformsMadeInside) {
  Surface s(40, 40, 1);
  CGContextRef c = CGCairoContextCreate(s.s, 40, 40, true);
  CGContextSetRGBFillColor(c, 1, 1, 1, 1);
  CGContextSaveGState(c);  // never touches Cairo's state
  CGContextSaveGState(c);
  CGContextClipToRect(c, CGRectMake(0, 0, 10, 10));
  CGContextTranslateCTM(c, 20, 0);
  CGContextSaveGState(c);
  CGContextRestoreGState(c);
  CGContextFillRect(c, CGRectMake(0, 0, 40, 40));  // clipped away entirely
  CGContextRestoreGState(c);
  CGContextFillRect(c, CGRectMake(0, 0, 5, 5));
  CGContextRestoreGState(c);
  CGContextSetRGBFillColor(c, 0, 0, 0, 1);
  CGContextFillRect(c, CGRectMake(30, 30, 5, 5));
  CGContextRelease(c);
  EXPECT_EQ(PixelAt(s.s, 2, 2).r, 255);    // the fill after the first restore
  EXPECT_EQ(PixelAt(s.s, 22, 2).r, 51);    // nothing landed under the translation
  EXPECT_EQ(PixelAt(s.s, 7, 7).r, 51);     // nor inside the clip
  EXPECT_EQ(PixelAt(s.s, 32, 32).r, 0);    // no clip at all once both are gone
}

}  // namespace
}  // namespace cgtest
