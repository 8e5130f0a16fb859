// Fonts, metrics and the text position, checked against the font files
// themselves (read here with FreeType directly).
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "cg/cg.h"
#include "cg/cg_handles.h"
#include "foundation/ref.h"
#include "handles/cairo_handles.h"

namespace {

constexpr const char* kDejaVuDir = "/usr/share/fonts/truetype/dejavu/";

// One face file of the fonts-dejavu-core package, opened unscaled.
class FontFile {
 public:
  explicit FontFile(const std::string& name) {
    FT_Init_FreeType(&library_);
    if (FT_New_Face(library_, (std::string(kDejaVuDir) + name).c_str(), 0, &face_) != 0) {
      face_ = nullptr;
    }
  }
  ~FontFile() {
    if (face_) FT_Done_Face(face_);
    FT_Done_FreeType(library_);
  }
  bool ok() const { return face_ != nullptr; }
  double upem() const { return face_->units_per_EM; }
  // The advance of the character `ch` in em units.
  double advance(unsigned long ch) const {
    FT_Load_Char(face_, ch, FT_LOAD_NO_SCALE);
    return face_->glyph->metrics.horiAdvance / upem();
  }
  double ascender() const {
    return static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face_, FT_SFNT_HHEA))->Ascender / upem();
  }
  double underline_position() const {
    return static_cast<TT_Postscript*>(FT_Get_Sfnt_Table(face_, FT_SFNT_POST))->underlinePosition /
           upem();
  }

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

// A context over a scratch surface, for measuring.
class TextContext {
 public:
  explicit TextContext(bool flipped = false)
      : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 64)),
        c_(CGCairoContextCreate(surface_.get(), 64, 64, flipped)) {}
  CGContextRef get() const { return c_.get(); }
  // The text position's x after showing `text` from (0, 0).
  double advance_of(const char* name, CGFloat size, const std::string& text) {
    CGContextSelectFont(c_.get(), name, size, kCGEncodingMacRoman);
    CGContextShowTextAtPoint(c_.get(), 0, 0, text.data(), text.size());
    return CGContextGetTextPosition(c_.get()).x;
  }

 private:
  CairoSurface surface_;
  cg::ContextHandle c_;
};

struct FaceCase {
  const char* name;
  const char* file;
  bool slanted;
};

constexpr FaceCase kFaces[] = {
    {"Geneva", "DejaVuSans.ttf", false},
    {"Helvetica", "DejaVuSans.ttf", false},
    {"Chicago", "DejaVuSans-Bold.ttf", false},
    {"Monaco", "DejaVuSansMono.ttf", false},
    {"Courier", "DejaVuSansMono.ttf", false},
    {"New York", "DejaVuSerif.ttf", false},
    {"NewYork", "DejaVuSerif.ttf", false},
    {"Times", "DejaVuSerif.ttf", false},
    {"Venice", "DejaVuSerif.ttf", true},
    {"Geneva Bold", "DejaVuSans-Bold.ttf", false},
    {"Geneva-Bold", "DejaVuSans-Bold.ttf", false},
    {"Geneva Italic", "DejaVuSans.ttf", true},
    {"Monaco Bold Italic", "DejaVuSansMono-Bold.ttf", true},
    {"Times Bold", "DejaVuSerif-Bold.ttf", false},
};

// Each classic name draws with the advances and reports the metrics of the
// file the table names: 1000 units of "Wi" advance by the file's own widths.
TEST(FaceTable, ClassicNamesUseTheirInstalledFaces) {
  for (const FaceCase& fc : kFaces) {
    SCOPED_TRACE(fc.name);
    FontFile file(fc.file);
    ASSERT_TRUE(file.ok()) << fc.file << " is not installed (fonts-dejavu-core)";
    TextContext c;
    EXPECT_NEAR(c.advance_of(fc.name, 1000, "Wi"), 1000 * (file.advance('W') + file.advance('i')),
                0.05);
    Ref<NSString> name = adopt(CFStringCreateWithCString(nullptr, fc.name, kCFStringEncodingUTF8));
    ATSFontRef font = ATSFontFindFromPostScriptName(name.get(), kATSOptionFlagsDefault);
    ASSERT_NE(font, 0u);
    ATSFontMetrics m;
    ASSERT_EQ(ATSFontGetHorizontalMetrics(font, 0, &m), noErr);
    EXPECT_NEAR(m.ascent, file.ascender(), 1e-6);
    EXPECT_NEAR(m.underlinePosition, file.underline_position(), 1e-6);
    EXPECT_EQ(m.italicAngle < 0, fc.slanted);
  }
}

TEST(FaceTable, UnknownNamesGiveNoFont) {
  for (const char* name : {"", "Arial", "geneva", "Geneva ", "DejaVu Sans", "Geneva Oblique",
                           "London", "Symbol"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(CGFaceTableFind(name), 0u);
  }
  EXPECT_EQ(ATSFontFindFromPostScriptName(nullptr, 0), 0u);
  ATSFontMetrics m;
  m.ascent = 5;
  EXPECT_EQ(ATSFontGetHorizontalMetrics(0, 0, &m), kATSInvalidFontErr);
  EXPECT_EQ(m.ascent, 0);
  EXPECT_EQ(ATSFontGetHorizontalMetrics(12345, 0, &m), kATSInvalidFontErr);
}

// The metrics callers turn into a FontInfo: size-1 values with descent and
// underline position below the baseline negative, all within an em.
TEST(FontMetrics, SizeOneWithSignsAsCallersExpect) {
  ATSFontRef font = CGFaceTableFind("Geneva");
  ATSFontMetrics m;
  ASSERT_EQ(ATSFontGetHorizontalMetrics(font, 0, &m), noErr);
  EXPECT_GT(m.ascent, 0.5);
  EXPECT_LT(m.ascent, 1.2);
  EXPECT_LT(m.descent, 0);
  EXPECT_GT(m.descent, -0.5);
  EXPECT_GE(m.leading, 0);
  EXPECT_LT(m.underlinePosition, 0);
  EXPECT_GT(m.underlineThickness, 0);
  EXPECT_LT(m.underlineThickness, 0.2);
  EXPECT_GT(m.capHeight, m.xHeight);
  EXPECT_GT(m.xHeight, 0);
}

// 12 units are 12 pixels: the advance of "9" in 12-unit Geneva is 12 em
// widths of the glyph, with no 96-dpi scaling and no rounding to pixels.
TEST(TextPosition, AdvancesByTheRealGlyphWidths) {
  FontFile sans("DejaVuSans.ttf");
  ASSERT_TRUE(sans.ok());
  for (bool flipped : {false, true}) {
    SCOPED_TRACE(flipped ? "flipped" : "unflipped");
    TextContext c(flipped);
    CGContextSelectFont(c.get(), "Geneva", 12, kCGEncodingMacRoman);
    CGContextShowTextAtPoint(c.get(), 4, 12, "9", 1);
    CGPoint p = CGContextGetTextPosition(c.get());
    EXPECT_NEAR(p.x, 4 + 12 * sans.advance('9'), 1e-3);
    EXPECT_EQ(p.y, 12);
    // Showing more text goes on from there.
    CGContextShowText(c.get(), "99", 2);
    EXPECT_NEAR(CGContextGetTextPosition(c.get()).x, 4 + 36 * sans.advance('9'), 1e-3);
  }
}

// The text matrix turns the advance: a quarter turn moves the position up,
// a horizontal stretch lengthens it, a mirror leaves it alone.
TEST(TextPosition, FollowsTheTextMatrix) {
  FontFile sans("DejaVuSans.ttf");
  const double adv = 10 * sans.advance('x');
  struct Case {
    CGAffineTransform m;
    double dx, dy;
  };
  const Case cases[] = {
      {CGAffineTransformMakeRotation(static_cast<CGFloat>(M_PI / 2)), 0, adv},
      {CGAffineTransformMakeScale(1.5f, 1), 1.5 * adv, 0},
      {CGAffineTransformMakeScale(1, -1), adv, 0},
      {CGAffineTransformScale(CGAffineTransformMakeScale(1, -1), 2, 1), 2 * adv, 0},
  };
  for (const Case& k : cases) {
    TextContext c;
    CGContextSelectFont(c.get(), "Geneva", 10, kCGEncodingMacRoman);
    CGContextSetTextMatrix(c.get(), k.m);
    CGContextShowTextAtPoint(c.get(), 20, 30, "x", 1);
    CGPoint p = CGContextGetTextPosition(c.get());
    EXPECT_NEAR(p.x, 20 + k.dx, 1e-3);
    EXPECT_NEAR(p.y, 30 + k.dy, 1e-3);
  }
}

// Bytes are Mac Roman: 0x8E is é, 0xA5 is a bullet, 0xD0 an en dash; each
// advances by the width of its Unicode glyph, not of the Latin-1 byte.
TEST(TextPosition, ReadsMacRomanBytes) {
  FontFile sans("DejaVuSans.ttf");
  struct Case {
    char byte;
    unsigned long unicode;
  };
  const Case cases[] = {{'\x8E', 0x00E9}, {'\xA5', 0x2022}, {'\xD0', 0x2013}, {'A', 'A'}};
  for (const Case& k : cases) {
    TextContext c;
    EXPECT_NEAR(c.advance_of("Geneva", 100, std::string(1, k.byte)), 100 * sans.advance(k.unicode),
                1e-2)
        << std::hex << (k.byte & 0xFF);
  }
}

TEST(TextPosition, NoFontDrawsNothingAndStaysPut) {
  TextContext c;
  CGContextShowTextAtPoint(c.get(), 5, 6, "abc", 3);
  EXPECT_EQ(CGContextGetTextPosition(c.get()).x, 5);
  // An unknown face or another encoding leaves the earlier selection.
  CGContextSelectFont(c.get(), "Geneva", 10, kCGEncodingMacRoman);
  CGContextSelectFont(c.get(), "NoSuchFace", 40, kCGEncodingMacRoman);
  CGContextSelectFont(c.get(), "Times", 40, kCGEncodingFontSpecific);
  FontFile sans("DejaVuSans.ttf");
  CGContextShowTextAtPoint(c.get(), 0, 0, "x", 1);
  EXPECT_NEAR(CGContextGetTextPosition(c.get()).x, 10 * sans.advance('x'), 1e-3);
  // Invisible text still moves the position; an empty text does not.
  CGContextSetTextDrawingMode(c.get(), kCGTextInvisible);
  CGContextShowText(c.get(), "x", 1);
  CGContextShowText(c.get(), "", 0);
  EXPECT_NEAR(CGContextGetTextPosition(c.get()).x, 20 * sans.advance('x'), 1e-3);
}

// The font and text matrix are part of the graphics state.
TEST(TextState, SavedAndRestored) {
  TextContext c;
  CGContextSelectFont(c.get(), "Geneva", 10, kCGEncodingMacRoman);
  CGContextSaveGState(c.get());
  CGContextSelectFont(c.get(), "Chicago", 30, kCGEncodingMacRoman);
  CGContextSetTextMatrix(c.get(), CGAffineTransformMakeScale(2, 2));
  CGContextRestoreGState(c.get());
  EXPECT_TRUE(CGAffineTransformIsIdentity(CGContextGetTextMatrix(c.get())));
  FontFile sans("DejaVuSans.ttf");
  CGContextShowTextAtPoint(c.get(), 0, 0, "x", 1);
  EXPECT_NEAR(CGContextGetTextPosition(c.get()).x, 10 * sans.advance('x'), 1e-3);
}

}  // namespace

namespace cgtest {
namespace {

// The scaled font kept from one string to the next follows every change
// of what it was made from: a string drawn after others in the same
// context looks exactly like the same string drawn first in a fresh one.
TEST(TextFont, LaterStringsFollowEveryChange) {
  struct Step {
    const char* what;
    const char* font;
    CGFloat size;
    CGFloat ctm_scale;
    CGFloat text_scale;
  };
  const Step steps[] = {
      {"first", "Geneva", 12, 1, 1},     {"same again", "Geneva", 12, 1, 1},
      {"new size", "Geneva", 20, 1, 1},  {"new face", "Times", 20, 1, 1},
      {"new CTM", "Times", 20, 2, 1},    {"new text matrix", "Times", 20, 2, 1.5},
      {"back to the first", "Geneva", 12, 1, 1},
  };
  auto draw = [](cairo_surface_t* s, CGContextRef c, const Step& k) {
    CairoContext cr(cairo_create(s));
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr.get());
    cr.reset();
    CGContextSaveGState(c);
    CGContextScaleCTM(c, k.ctm_scale, k.ctm_scale);
    CGContextSelectFont(c, k.font, k.size, kCGEncodingMacRoman);
    CGContextSetTextMatrix(c, CGAffineTransformMakeScale(k.text_scale, 1));
    CGContextShowTextAtPoint(c, 3, 20, "Ag9", 3);
    CGContextRestoreGState(c);
    cairo_surface_flush(s);
  };
  CairoSurface kept(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 96, 96));
  cg::ContextHandle c(CGCairoContextCreate(kept.get(), 96, 96, false));
  for (const Step& k : steps) {
    SCOPED_TRACE(k.what);
    draw(kept.get(), c.get(), k);
    CairoSurface fresh(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 96, 96));
    cg::ContextHandle f(CGCairoContextCreate(fresh.get(), 96, 96, false));
    draw(fresh.get(), f.get(), k);
    EXPECT_EQ(
        std::memcmp(cairo_image_surface_get_data(kept.get()),
                    cairo_image_surface_get_data(fresh.get()),
                    static_cast<std::size_t>(cairo_image_surface_get_stride(kept.get())) * 96),
        0);
  }
}

}  // namespace
}  // namespace cgtest
