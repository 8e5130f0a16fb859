#include "quickdraw/font_faces_internal.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "handles/handle.h"

namespace qd {
namespace {

using FreeTypeLibrary = Handle<FT_LibraryRec_, FT_Done_FreeType>;
using FreeTypeFace = Handle<FT_FaceRec_, FT_Done_Face>;
using FontconfigPattern = Handle<FcPattern, FcPatternDestroy>;

// Font numbers to installed faces. The game's own text uses font 5; the
// other numbers follow the toolbox's usual families (0 the bold system
// font, 2 and 20 serif, 4 and 22 monospaced), everything else the plain
// sans-serif face.
const char* FacePattern(int font) {
  switch (font) {
    case 0: return "DejaVu Sans:bold";
    case 2:
    case 20: return "DejaVu Serif";
    case 4:
    case 22: return "DejaVu Sans Mono";
    default: return "DejaVu Sans";
  }
}

// Applied before the cache key is built, so sizes 0 and 12 share one entry; -3 gives 12 and 300
// gives 255.
int EffectiveSize(int size) {
  if (size <= 0) return 12;
  return size > 255 ? 255 : size;
}

class FontShelf {
 public:
  FontShelf() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
      std::fprintf(stderr, "caromble: FreeType could not start; text draws nothing\n");
      return;
    }
    library_.reset(library);
  }

  const Glyph& get(int font, int size, unsigned char ch) {
    size = EffectiveSize(size);
    auto key = std::make_tuple(font, size, ch);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    Glyph& g = glyphs_[key];
    FT_Face face = sized(font, size);
    if (!face || FT_Load_Char(face, ch, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return g;
    const FT_GlyphSlot slot = face->glyph;
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_MONO || bm.rows == 0 || bm.width == 0) return g;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = static_cast<int>(bm.width);
    g.rows = static_cast<int>(bm.rows);
    g.pitch = (g.width + 7) / 8;
    g.bits.resize(static_cast<size_t>(g.pitch) * g.rows);
    // The bits past the width in a row's last byte are white, since text
    // drawing combines whole bytes of the glyph.
    const int used = g.width - (g.pitch - 1) * 8;  // bits of the last byte, 1 to 8
    const auto last = static_cast<unsigned char>(0xFFu << (8 - used));
    for (int y = 0; y < g.rows; ++y) {
      // FreeType pads its rows; keep only the bytes the width needs.
      const unsigned char* row = bm.buffer + static_cast<long>(y) * bm.pitch;
      const auto out = g.bits.begin() + static_cast<long>(y) * g.pitch;
      std::copy(row, row + g.pitch, out);
      out[g.pitch - 1] &= last;
    }
    return g;
  }

  // Kept per font and size: every character drawn asks for them.
  FaceMetrics metrics(int font, int size) {
    size = EffectiveSize(size);
    const auto known = metrics_.find({font, size});
    if (known != metrics_.end()) return known->second;
    FaceMetrics& m = metrics_[{font, size}];
    FT_Face face = sized(font, size);
    if (!face) return m;
    const FT_Size_Metrics& sm = face->size->metrics;
    m.ascent = static_cast<int>((sm.ascender + 63) >> 6);
    m.descent = static_cast<int>((-sm.descender + 63) >> 6);
    m.widMax = static_cast<int>((sm.max_advance + 32) >> 6);
    m.leading = std::max(0, static_cast<int>((sm.height + 32) >> 6) - m.ascent - m.descent);
    return m;
  }

 private:
  // The face of `font`, set to `size` pixels per em.
  FT_Face sized(int font, int size) {
    FT_Face face = face_matching(FacePattern(font));
    if (face && FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0) return nullptr;
    return face;
  }

  FT_Face face_matching(const std::string& pattern) {
    auto it = faces_.find(pattern);
    if (it != faces_.end()) return it->second.get();
    FreeTypeFace& slot = faces_[pattern];
    if (!library_) return nullptr;
    std::string file;
    int index = 0;
    if (const FontconfigPattern want{
            FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()))}) {
      FcConfigSubstitute(nullptr, want.get(), FcMatchPattern);
      FcDefaultSubstitute(want.get());
      FcResult result = FcResultNoMatch;
      if (const FontconfigPattern match{FcFontMatch(nullptr, want.get(), &result)}) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match.get(), FC_FILE, 0, &path) == FcResultMatch && path) {
          file = reinterpret_cast<const char*>(path);
        }
        FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
      }
    }
    FT_Face face = nullptr;
    if (file.empty() || FT_New_Face(library_.get(), file.c_str(), index, &face) != 0) {
      std::fprintf(stderr, "caromble: no installed face for \"%s\"; its text draws nothing\n",
                   pattern.c_str());
      return nullptr;
    }
    slot.reset(face);
    return face;
  }

  // The faces go before the library they were opened with.
  FreeTypeLibrary library_;
  std::map<std::string, FreeTypeFace> faces_;
  std::map<std::tuple<int, int, unsigned char>, Glyph> glyphs_;
  std::map<std::pair<int, int>, FaceMetrics> metrics_;
};

FontShelf& Shelf() {
  static FontShelf shelf;
  return shelf;
}

}  // namespace

const Glyph& GlyphFor(int font, int size, unsigned char ch) { return Shelf().get(font, size, ch); }

FaceMetrics MetricsFor(int font, int size) { return Shelf().metrics(font, size); }

}  // namespace qd
