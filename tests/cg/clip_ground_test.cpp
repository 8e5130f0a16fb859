// What redrawing only a part of a window stands on. A fill of a box on
// whole device pixels gives, inside any clip of whole device pixels (one
// box or several), the pixels it gives without that clip, byte for byte,
// with an opaque or a translucent colour, under each blend mode, at device
// scales 1 and 2, and within a clip of its own; and it is the fill of the
// boxes it shares with the clip, unclipped. So the replay fills such fills
// only where the tiles are damaged. Every other kind of drawing (strokes, curved
// and turned fills, text, images, shadows) is drawn whole under its own
// clip, on a surface of the window's size: a clip that cuts such a shape
// makes Cairo take another rasteriser, whose pixels near and even away
// from the cut differ by a level here and there. The oracle test
// (display_list_test.cpp) shows the whole replay.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "handles/cairo_handles.h"

namespace {

using Draw = std::function<void(cairo_t*)>;

constexpr int kSize = 48;  // points a side

// A surface of `kSize` points at `scale`, holding a busy translucent
// background, so that every blend mode has something to work on.
CairoSurface Background(double scale) {
  const int px = static_cast<int>(kSize * scale);
  CairoSurface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, px, px));
  cairo_surface_flush(s.get());
  auto* data = cairo_image_surface_get_data(s.get());
  const int stride = cairo_image_surface_get_stride(s.get());
  for (int y = 0; y < px; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < px; ++x) {
      const std::uint32_t a = (x * 7 + y * 3) % 2 ? 0xff : 0x90;
      const std::uint32_t r = (x * 13 + y * 5) % a, g = (x * 3 + y * 11) % a, b = (x * y) % a;
      row[x] = a << 24 | r << 16 | g << 8 | b;
    }
  }
  cairo_surface_mark_dirty(s.get());
  cairo_surface_set_device_scale(s.get(), scale, scale);
  return s;
}

// Clips `cr` to boxes of device pixels, [x0, x1) × [y0, y1) each.
void ClipToPixels(cairo_t* cr, double scale, const std::vector<std::vector<int>>& boxes) {
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_scale(cr, 1 / scale, 1 / scale);
  cairo_new_path(cr);
  for (const auto& b : boxes) cairo_rectangle(cr, b[0], b[1], b[2] - b[0], b[3] - b[1]);
  cairo_restore(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_clip(cr);
  cairo_new_path(cr);
}

// How many pixels inside `boxes` differ between the two surfaces.
int DifferingInside(cairo_surface_t* a, cairo_surface_t* b,
                    const std::vector<std::vector<int>>& boxes) {
  cairo_surface_flush(a);
  cairo_surface_flush(b);
  const int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
  const int stride = cairo_image_surface_get_stride(a);
  int differing = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      bool inside = false;
      for (const auto& box : boxes) inside |= x >= box[0] && x < box[2] && y >= box[1] && y < box[3];
      if (!inside) continue;
      const std::ptrdiff_t at = std::ptrdiff_t(y) * stride + x * 4;
      differing += std::memcmp(cairo_image_surface_get_data(a) + at,
                               cairo_image_surface_get_data(b) + at, 4) != 0;
    }
  }
  return differing;
}

struct Kind {
  const char* what;
  Draw draw;
};

// Fills of boxes on whole device pixels at scale 1 (at scale 2 each point
// is two pixels, so half points are whole pixels).
std::vector<Kind> Kinds() {
  return {
      {"an opaque box",
       [](cairo_t* cr) {
         cairo_set_source_rgba(cr, 0.2, 0.7, 0.1, 1);
         cairo_rectangle(cr, 8, 8, 16, 16);
         cairo_fill(cr);
       }},
      {"a translucent box traced as lines",
       [](cairo_t* cr) {
         cairo_set_source_rgba(cr, 0.2, 0.7, 0.1, 0.45);
         cairo_move_to(cr, 3, 5);
         cairo_line_to(cr, 40, 5);
         cairo_line_to(cr, 40, 29);
         cairo_line_to(cr, 3, 29);
         cairo_close_path(cr);
         cairo_fill(cr);
       }},
      {"a faint box over the whole surface",
       [](cairo_t* cr) {
         cairo_set_source_rgba(cr, 0.9, 0.1, 0.5, 0.1);
         cairo_rectangle(cr, 0, 0, kSize, kSize);
         cairo_fill(cr);
       }},
      {"a box traced backwards, even-odd",
       [](cairo_t* cr) {
         cairo_set_source_rgba(cr, 0.4, 0.3, 0.8, 0.7);
         cairo_rectangle(cr, 30, 40, -21, -33);
         cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
         cairo_fill(cr);
       }},
  };
}

TEST(ClipGround, BoxFillsOnWholePixelsAreTheSameUnderAnyClipOfWholePixels) {
  // Boxes on the 8 × 8 tiles and boxes on odd pixels, one or several.
  const std::vector<std::vector<std::vector<int>>> clips = {
      {{8, 8, 24, 16}},
      {{0, 0, 8, 8}, {16, 8, 40, 24}, {8, 32, 16, 48}},
      {{3, 5, 4, 6}},
      {{1, 2, 37, 19}, {5, 19, 29, 41}},
  };
  const cairo_operator_t operators[] = {CAIRO_OPERATOR_OVER, CAIRO_OPERATOR_MULTIPLY,
                                        CAIRO_OPERATOR_SCREEN, CAIRO_OPERATOR_XOR};
  for (double scale : {1.0, 2.0}) {
    for (const Kind& kind : Kinds()) {
      for (cairo_operator_t op : operators) {
        const CairoSurface whole = Background(scale);
        {
          const CairoContext cr(cairo_create(whole.get()));
          cairo_set_operator(cr.get(), op);
          kind.draw(cr.get());
        }
        for (const auto& clip : clips) {
          // Device pixels: at scale 2 some are odd halves of points.
          const CairoSurface part = Background(scale);
          {
            const CairoContext cr(cairo_create(part.get()));
            ClipToPixels(cr.get(), scale, clip);
            cairo_set_operator(cr.get(), op);
            kind.draw(cr.get());
          }
          EXPECT_EQ(DifferingInside(whole.get(), part.get(), clip), 0)
              << kind.what << ", operator " << op << ", scale " << scale << ", clip of "
              << clip.size() << " boxes from " << clip[0][0] << "," << clip[0][1];
        }
      }
    }
  }
}

// Within a clip of its own that is a box of whole pixels too (a view's
// area), a box fill clipped to the damage gives what it gives under its
// own clip alone: the replay clips such fills to the damage first and then
// to the item's own clips. (Under a clip of its own that is no box, a
// turned box, Cairo's pixels differ here and there, and the fill is drawn
// whole.)
TEST(ClipGround, APixelClipOverTheDrawingsOwnBoxClipChangesNothingInside) {
  const std::vector<std::vector<int>> boxes = {{5, 6, 30, 40}, {32, 0, 40, 8}};
  for (double scale : {1.0, 2.0}) {
    for (const Kind& kind : Kinds()) {
      const auto own_clip = [](cairo_t* cr) {
        cairo_rectangle(cr, 4, 2.5, 30, 37);
        cairo_clip(cr);
      };
      const CairoSurface alone = Background(scale), both = Background(scale);
      {
        const CairoContext cr(cairo_create(alone.get()));
        own_clip(cr.get());
        kind.draw(cr.get());
      }
      {
        const CairoContext cr(cairo_create(both.get()));
        ClipToPixels(cr.get(), scale, boxes);
        own_clip(cr.get());
        kind.draw(cr.get());
      }
      EXPECT_EQ(DifferingInside(alone.get(), both.get(), boxes), 0) << kind.what << ", scale " << scale;
    }
  }
}

// And so a box fill on whole pixels under clips of whole pixels fills
// exactly the pixels it shares with them: filling those boxes alone, with
// no clip, gives the same bytes over the whole surface. The replay fills
// such items so.
TEST(ClipGround, ABoxFillUnderPixelClipsIsTheFillOfWhatTheyShare) {
  struct Case {
    std::vector<int> box;                 // the fill, [x0, x1) × [y0, y1) in pixels
    std::vector<std::vector<int>> clip;  // boxes of pixels
    double alpha;
    cairo_operator_t op;
  };
  const Case cases[] = {
      {{4, 4, 40, 30}, {{8, 0, 24, 16}, {30, 20, 48, 48}}, 1, CAIRO_OPERATOR_OVER},
      {{-5, 10, 33, 61}, {{0, 0, 8, 8}, {9, 11, 19, 47}}, 0.4, CAIRO_OPERATOR_OVER},
      {{3, 5, 44, 9}, {{3, 6, 4, 7}}, 0.7, CAIRO_OPERATOR_XOR},
      {{0, 0, 48, 48}, {{16, 16, 24, 40}}, 0.5, CAIRO_OPERATOR_MULTIPLY},
      {{10, 1, 20, 47}, {{0, 8, 48, 16}, {0, 24, 48, 32}}, 0.9, CAIRO_OPERATOR_SCREEN},
  };
  for (const Case& k : cases) {
    const CairoSurface clipped = Background(1), shared = Background(1);
    const auto source = [&](cairo_t* cr) {
      cairo_set_operator(cr, k.op);
      cairo_set_source_rgba(cr, 0.3, 0.1, 0.8, k.alpha);
    };
    {
      const CairoContext cr(cairo_create(clipped.get()));
      ClipToPixels(cr.get(), 1, k.clip);
      source(cr.get());
      cairo_rectangle(cr.get(), k.box[0], k.box[1], k.box[2] - k.box[0], k.box[3] - k.box[1]);
      cairo_fill(cr.get());
    }
    {
      const CairoContext cr(cairo_create(shared.get()));
      source(cr.get());
      for (const auto& c : k.clip) {
        const int x0 = std::max(c[0], k.box[0]), y0 = std::max(c[1], k.box[1]);
        const int x1 = std::min(c[2], k.box[2]), y1 = std::min(c[3], k.box[3]);
        if (x1 > x0 && y1 > y0) cairo_rectangle(cr.get(), x0, y0, x1 - x0, y1 - y0);
      }
      cairo_fill(cr.get());
    }
    EXPECT_EQ(DifferingInside(clipped.get(), shared.get(), {{0, 0, kSize, kSize}}), 0)
        << "the fill from " << k.box[0] << "," << k.box[1] << ", operator " << k.op;
  }
}

}  // namespace
