// The classic face names and the installed faces they stand for.
//
// Every name maps to one face of the fonts-dejavu-core package, named by
// family and style exactly, so that every machine with the package draws
// the same glyphs; fontconfig only tells where the file is. Where the face
// is not installed, fontconfig's best match for it stands in, so text is
// still drawn, and one stderr line names the stand-in. The reasons for each
// choice are in README.md.
#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "cg/cg_font.h"
#include "cg/font_internal.h"
#include "foundation/plain_text.h"
#include "handles/handle.h"

namespace {

struct ClassicFace {
  const char* name;
  const char* family;
  bool bold;
  bool slanted;  // no italic in the package: the upright face, slanted
};

constexpr ClassicFace kFaceTable[] = {
    {"Geneva", "DejaVu Sans", false, false},
    {"Helvetica", "DejaVu Sans", false, false},
    {"Chicago", "DejaVu Sans", true, false},
    {"Monaco", "DejaVu Sans Mono", false, false},
    {"Courier", "DejaVu Sans Mono", false, false},
    {"New York", "DejaVu Serif", false, false},
    {"NewYork", "DejaVu Serif", false, false},
    {"Times", "DejaVu Serif", false, false},
    {"Venice", "DejaVu Serif", false, true},
};

using FontconfigPattern = Handle<FcPattern, FcPatternDestroy>;

// The slant of synthesized italics: about 11 degrees, the angle of the
// package's own oblique faces.
constexpr double kSyntheticSlant = 0.2;

struct Font {
  std::string family;
  bool bold = false;
  bool slanted = false;
  cairo_font_face_t* face = nullptr;
  ATSFontMetrics metrics{};
};

// Fonts are opened once and kept for the life of the process: Cairo's font
// caches may hold on to a face after any caller is done with it.
struct FaceTable {
  std::vector<Font> fonts;  // ATSFontRef n is fonts[n - 1]
  std::vector<std::string> missing;    // faces without even a stand-in
  std::vector<std::string> stood_in;   // faces whose stand-in was reported
};

FaceTable& Table() {
  static FaceTable* table = new FaceTable;
  return *table;
}

// The face fontconfig chose for a family and style.
struct FaceFile {
  std::string file;  // empty when fontconfig has no face at all
  int index = 0;
  bool exact = false;      // the face asked for, by family and style
  std::string stand_in;    // otherwise, the family and style of the match
};

// The face named exactly by `family` and `style` when it is installed, and
// otherwise fontconfig's best match for it.
FaceFile FindFile(const std::string& family, const char* style) {
  FaceFile found;
  const FontconfigPattern pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddString(pattern.get(), FC_STYLE, reinterpret_cast<const FcChar8*>(style));
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result;
  const FontconfigPattern match{FcFontMatch(nullptr, pattern.get(), &result)};
  FcChar8* value;
  if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &value) != FcResultMatch) {
    return found;
  }
  found.file = reinterpret_cast<const char*>(value);
  if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &found.index) != FcResultMatch) {
    found.index = 0;
  }
  // fontconfig always answers with something; whether it is the face asked
  // for decides between the face and a stand-in.
  bool family_ok = false, style_ok = false;
  for (int i = 0; FcPatternGetString(match.get(), FC_FAMILY, i, &value) == FcResultMatch; ++i) {
    if (family == reinterpret_cast<const char*>(value)) family_ok = true;
  }
  for (int i = 0; FcPatternGetString(match.get(), FC_STYLE, i, &value) == FcResultMatch; ++i) {
    if (std::strcmp(style, reinterpret_cast<const char*>(value)) == 0) style_ok = true;
  }
  found.exact = family_ok && style_ok;
  if (!found.exact) {
    // The match's first family and style, as fontconfig lists them first.
    if (FcPatternGetString(match.get(), FC_FAMILY, 0, &value) == FcResultMatch) {
      found.stand_in = reinterpret_cast<const char*>(value);
    }
    if (FcPatternGetString(match.get(), FC_STYLE, 0, &value) == FcResultMatch) {
      found.stand_in += std::string(found.stand_in.empty() ? "" : " ") +
                        reinterpret_cast<const char*>(value);
    }
    if (found.stand_in.empty()) found.stand_in = found.file;
  }
  return found;
}

ATSFontMetrics ReadMetrics(FT_Face ft, bool slanted) {
  ATSFontMetrics m{};
  const double upem = ft->units_per_EM ? ft->units_per_EM : 1000;
  auto unit = [&](double v) { return static_cast<CGFloat>(v / upem); };
  m.version = 1;
  auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(ft, FT_SFNT_HHEA));
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
  auto* post = static_cast<TT_Postscript*>(FT_Get_Sfnt_Table(ft, FT_SFNT_POST));
  if (hhea) {
    m.ascent = unit(hhea->Ascender);
    m.descent = unit(hhea->Descender);
    m.leading = unit(hhea->Line_Gap);
    m.maxAdvanceWidth = unit(hhea->advance_Width_Max);
  } else {
    m.ascent = unit(ft->ascender);
    m.descent = unit(ft->descender);
    m.leading = unit(ft->height - ft->ascender + ft->descender);
    m.maxAdvanceWidth = unit(ft->max_advance_width);
  }
  if (os2 && os2->version != 0xFFFF) {
    m.avgAdvanceWidth = unit(os2->xAvgCharWidth);
    if (os2->version >= 2) {
      m.xHeight = unit(os2->sxHeight);
      m.capHeight = unit(os2->sCapHeight);
    }
  }
  // Older OS/2 tables (the package's faces have version 1) carry no x or
  // cap height; the outlines of "x" and "H" give them.
  auto top_of = [&](FT_ULong ch) -> CGFloat {
    if (FT_Load_Char(ft, ch, FT_LOAD_NO_SCALE) != 0) return 0;
    return unit(ft->glyph->metrics.horiBearingY);
  };
  if (m.xHeight == 0) m.xHeight = top_of('x');
  if (m.capHeight == 0) m.capHeight = top_of('H');
  if (post) {
    // The table's own values: the underline's top edge and its thickness.
    m.underlinePosition = unit(post->underlinePosition);
    m.underlineThickness = unit(post->underlineThickness);
    m.italicAngle = static_cast<CGFloat>(post->italicAngle / 65536.0);
  } else {
    m.underlinePosition = unit(ft->underline_position + ft->underline_thickness / 2.0);
    m.underlineThickness = unit(ft->underline_thickness);
  }
  if (slanted) m.italicAngle = static_cast<CGFloat>(-std::atan(kSyntheticSlant) * 180 / M_PI);
  return m;
}

// Cairo's face for a file, and its metrics. The face is made from a
// pattern that names only the file, so that Cairo shares one FreeType face
// (one mapping of the file) with the toolkit's text of the same face, and
// renders with no options of the pattern's own: the glyphs are those of the
// context's font options alone. Null when FreeType cannot open the file.
cairo_font_face_t* OpenFace(const FaceFile& found, bool slanted, ATSFontMetrics* metrics) {
  const FontconfigPattern pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FILE, reinterpret_cast<const FcChar8*>(found.file.c_str()));
  FcPatternAddInteger(pattern.get(), FC_INDEX, found.index);
  cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(pattern.get());
  cairo_matrix_t identity;
  cairo_matrix_init_identity(&identity);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_scaled_font_t* probe = cairo_scaled_font_create(face, &identity, &identity, options);
  cairo_font_options_destroy(options);
  FT_Face ft = cairo_ft_scaled_font_lock_face(probe);
  if (ft) {
    *metrics = ReadMetrics(ft, slanted);
    cairo_ft_scaled_font_unlock_face(probe);
  }
  cairo_scaled_font_destroy(probe);
  if (!ft) {
    cairo_font_face_destroy(face);
    return nullptr;
  }
  return face;
}

ATSFontRef Open(const std::string& family, bool bold, bool slanted) {
  FaceTable& t = Table();
  for (std::size_t i = 0; i < t.fonts.size(); ++i) {
    const Font& f = t.fonts[i];
    if (f.family == family && f.bold == bold && f.slanted == slanted) {
      return static_cast<ATSFontRef>(i + 1);
    }
  }
  const char* style = bold ? "Bold" : "Book";
  const std::string key = family + " " + style;
  for (const std::string& m : t.missing) {
    if (m == key) return 0;
  }
  const FaceFile found = FindFile(family, style);
  Font f;
  f.family = family;
  f.bold = bold;
  f.slanted = slanted;
  if (!found.file.empty()) f.face = OpenFace(found, slanted, &f.metrics);
  if (!f.face) {
    std::fprintf(stderr, "cg: the face %s is not installed (package fonts-dejavu-core)\n",
                 key.c_str());
    t.missing.push_back(key);
    return 0;
  }
  if (!found.exact && std::find(t.stood_in.begin(), t.stood_in.end(), key) == t.stood_in.end()) {
    t.stood_in.push_back(key);
    std::fprintf(stderr,
                 "cg: the face %s is not installed (package fonts-dejavu-core); %s stands in\n",
                 key.c_str(), PlainText(found.stand_in).c_str());
  }
  t.fonts.push_back(std::move(f));
  return static_cast<ATSFontRef>(t.fonts.size());
}

const Font* Lookup(ATSFontRef font) {
  FaceTable& t = Table();
  if (font == 0 || font > t.fonts.size()) return nullptr;
  return &t.fonts[font - 1];
}

bool StripSuffix(std::string_view& name, std::string_view suffix) {
  if (name.size() <= suffix.size() || name.substr(name.size() - suffix.size()) != suffix) {
    return false;
  }
  name.remove_suffix(suffix.size());
  return true;
}

}  // namespace

ATSFontRef CGFaceTableFind(const char* name) {
  if (!name) return 0;
  std::string_view base = name;
  bool bold = false, italic = false;
  if (StripSuffix(base, " Bold Italic") || StripSuffix(base, "-BoldItalic")) {
    bold = italic = true;
  } else if (StripSuffix(base, " Bold") || StripSuffix(base, "-Bold")) {
    bold = true;
  } else if (StripSuffix(base, " Italic") || StripSuffix(base, "-Italic")) {
    italic = true;
  }
  for (const ClassicFace& entry : kFaceTable) {
    if (base == entry.name) return Open(entry.family, entry.bold || bold, entry.slanted || italic);
  }
  return 0;
}

ATSFontRef ATSFontFindFromPostScriptName(CFStringRef name, ATSOptionFlags) {
  if (!name) return 0;
  return CGFaceTableFind(name->utf8().c_str());
}

OSStatus ATSFontGetHorizontalMetrics(ATSFontRef font, ATSOptionFlags, ATSFontMetrics* metrics) {
  const Font* f = Lookup(font);
  if (!f) {
    if (metrics) *metrics = ATSFontMetrics{};
    return kATSInvalidFontErr;
  }
  if (metrics) *metrics = f->metrics;
  return noErr;
}

cairo_font_face_t* cg::FontFace(ATSFontRef font) {
  const Font* f = Lookup(font);
  return f ? f->face : nullptr;
}

double cg::FontSlant(ATSFontRef font) {
  const Font* f = Lookup(font);
  return f && f->slanted ? kSyntheticSlant : 0;
}
