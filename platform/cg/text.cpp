// Text: the text matrix and position, font selection and showing Mac Roman
// text through Cairo's FreeType fonts.
#include <cairo.h>
#include <glib.h>

#include <cstdint>
#include <string>

#include "cg/cg_context.h"
#include "cg/context_internal.h"
#include "cg/display_list_internal.h"
#include "cg/font_internal.h"
#include "cg/graphics_state_internal.h"
#include "cg/painting_internal.h"
#include "cg/scaled_font_cache_internal.h"
#include "foundation/mac_roman.h"

namespace {

// How many pixels beyond its ink box a glyph run's antialiasing may reach.
constexpr int kInkMargin = 2;

// Glyphs are drawn unhinted with grey antialiasing and unrounded advances:
// the same shapes and positions at every size, transform and machine, as
// the platform draws them.
const cairo_font_options_t* TextOptions() {
  static cairo_font_options_t* options = [] {
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_subpixel_order(o, CAIRO_SUBPIXEL_ORDER_DEFAULT);
    return o;
  }();
  return options;
}

// Mac Roman gives every byte one character; the table of their UTF-8 forms
// is made once from the encoding's own table.
struct MacRomanTable {
  std::string utf8[256];
};

const MacRomanTable& MacRoman() {
  static const MacRomanTable* table = [] {
    auto* t = new MacRomanTable;
    for (int b = 0; b < 256; ++b) {
      gchar utf8[6];
      const gint length = g_unichar_to_utf8(MacRomanToUnicode(static_cast<std::uint8_t>(b)), utf8);
      t->utf8[b].assign(utf8, static_cast<std::size_t>(length));
    }
    return t;
  }();
  return *table;
}

bool SameMatrix(const cairo_matrix_t& a, const cairo_matrix_t& b) {
  return a.xx == b.xx && a.yx == b.yx && a.xy == b.xy && a.yy == b.yy && a.x0 == b.x0 &&
         a.y0 == b.y0;
}

// The Cairo font matrix for glyphs of `size` in text space (y up) mapped
// into user space by the text matrix `tm`, with the face's slant.
cairo_matrix_t FontMatrix(const CGAffineTransform& tm, double size, double slant) {
  // Glyph space (y down) to text space: x' = s·(gx − k·gy), y' = −s·gy;
  // then the text matrix's linear part.
  cairo_matrix_t m;
  cairo_matrix_init(&m, tm.a * size, tm.b * size, -size * (tm.a * slant + tm.c),
                    -size * (tm.b * slant + tm.d), 0, 0);
  return m;
}

}  // namespace

void CGContextSetTextMatrix(CGContextRef c, CGAffineTransform matrix) {
  if (c) c->state.text_matrix = matrix;
}

CGAffineTransform CGContextGetTextMatrix(CGContextRef c) {
  return c ? c->state.text_matrix : CGAffineTransform{0, 0, 0, 0, 0, 0};
}

void CGContextSelectFont(CGContextRef c, const char* name, CGFloat size, CGTextEncoding encoding) {
  if (!c || !name || encoding != kCGEncodingMacRoman) return;
  ATSFontRef font = CGFaceTableFind(name);
  if (!font) return;
  c->state.font = font;
  c->state.font_size = size;
}

void CGContextSetTextDrawingMode(CGContextRef c, CGTextDrawingMode mode) {
  if (c && mode >= kCGTextFill && mode <= kCGTextInvisible) c->state.text_mode = mode;
}

void CGContextSetTextPosition(CGContextRef c, CGFloat x, CGFloat y) {
  if (!c) return;
  c->state.text_matrix.tx = x;
  c->state.text_matrix.ty = y;
}

CGPoint CGContextGetTextPosition(CGContextRef c) {
  if (!c) return CGPointZero;
  return {c->state.text_matrix.tx, c->state.text_matrix.ty};
}

void CGContextShowText(CGContextRef c, const char* bytes, std::size_t length) {
  if (!c || !bytes || length == 0) return;
  cairo_font_face_t* face = cg::FontFace(c->state.font);
  if (!face || c->state.font_size == 0) return;

  // A byte without a character (none in Mac Roman) would fail the whole
  // string, as a conversion of it would.
  const MacRomanTable& mac_roman = MacRoman();
  std::string utf8;
  for (std::size_t i = 0; i < length; ++i) {
    const std::string& ch = mac_roman.utf8[static_cast<unsigned char>(bytes[i])];
    if (ch.empty()) return;
    utf8 += ch;
  }

  const cg::GState st = c->state;
  cairo_matrix_t font_matrix = FontMatrix(st.text_matrix, st.font_size, cg::FontSlant(st.font));
  cairo_matrix_t ctm;
  cairo_get_matrix(c->cr.get(), &ctm);
  // The scaled font of the last string is kept: a frame shows its strings
  // in one font under one transform.
  cg::ScaledFontCache& cache = c->scaled_font;
  if (!cache.font || cache.face != face || !SameMatrix(cache.font_matrix, font_matrix) ||
      !SameMatrix(cache.ctm, ctm)) {
    CairoScaledFont made(cairo_scaled_font_create(face, &font_matrix, &ctm, TextOptions()));
    if (cairo_scaled_font_status(made.get()) != CAIRO_STATUS_SUCCESS) return;
    cache = {face, font_matrix, ctm, std::move(made)};
  }
  cairo_scaled_font_t* font = cache.font.get();

  const double x = st.text_matrix.tx, y = st.text_matrix.ty;
  cairo_glyph_t* glyphs = nullptr;
  int count = 0;
  const bool shaped =
      cairo_scaled_font_text_to_glyphs(font, x, y, utf8.data(), static_cast<int>(utf8.size()),
                                       &glyphs, &count, nullptr, nullptr,
                                       nullptr) == CAIRO_STATUS_SUCCESS;
  const CairoGlyphs glyph_array(glyphs);
  if (shaped && count > 0) {
    cairo_text_extents_t extents;
    cairo_scaled_font_glyph_extents(font, glyphs, count, &extents);
    if (st.text_mode != kCGTextInvisible) {
      // Glyphs reach no further than their ink, give or take the pixels
      // antialiasing adds (a stroke's width is added by the item).
      const double ink_x = glyphs[0].x + extents.x_bearing, ink_y = glyphs[0].y + extents.y_bearing;
      const cg::PixelBox ink = cg::UserBoxReach(c, ink_x, ink_y, ink_x + extents.width,
                                                ink_y + extents.height, kInkMargin);
      cg::WithPathSetAside(c, [&] {
        cg::Item item = cg::ItemFor(c, cg::ItemKind::kText);
        item.more().font.reset(cairo_scaled_font_reference(font));
        item.more().glyphs.assign(glyphs, glyphs + count);
        cg::Submit(c, std::move(item), ink);
      });
    }
    // The advance is in user space already; the position lives there too.
    c->state.text_matrix.tx = static_cast<CGFloat>(x + extents.x_advance);
    c->state.text_matrix.ty = static_cast<CGFloat>(y + extents.y_advance);
  }
}

void CGContextShowTextAtPoint(CGContextRef c, CGFloat x, CGFloat y, const char* bytes,
                              std::size_t length) {
  CGContextSetTextPosition(c, x, y);
  CGContextShowText(c, bytes, length);
}
