// The text coverage cache: recognising glyphs shown before, making their
// coverage with Cairo once, and compositing it with pixman.
#include "cg/text_coverage_internal.h"

#include <cmath>
#include <cstddef>
#include <cstring>

#include "cg/context_internal.h"
#include "cg/graphics_state_internal.h"
#include "cg/surface_pixels_internal.h"

namespace {

// Bounds on what is kept, as for paths.
constexpr int kMaxPixels = 512 * 64;
constexpr std::size_t kMaxKept = 256;
constexpr std::size_t kMaxBytes = 2 << 20;

template <class T>
void Append(std::string* key, const T& value) {
  key->append(reinterpret_cast<const char*>(&value), sizeof value);
}

// The whole pixel Cairo puts a glyph at, `v` being its device position;
// false when `v` is too close to half a pixel to be sure of the rounding
// (Cairo may reach a neighbouring value by other arithmetic), negative or
// too large.
bool GlyphPixel(double v, long* pixel) {
  if (!(v >= 0 && v < (1 << 24))) return false;
  if (std::fabs(v - std::floor(v) - 0.5) < 1e-6) return false;
  *pixel = std::lround(v);
  return true;
}

}  // namespace

std::optional<cg::PixelBox> cg::TextCoverage::draw(CGContext* c, cairo_scaled_font_t* font,
                                                   const cairo_glyph_t* glyphs, int count,
                                                   const PixelBox& reach, const Rgba& color) {
  const GState& st = c->state;
  if (st.shadow.on || st.blend != kCGBlendModeNormal || !st.clip_is_box || color.a != 1 ||
      count <= 0) {
    return std::nullopt;
  }
  const SurfacePixels* target = WritableSurface(c);
  if (!target) return std::nullopt;
  cairo_t* cr = c->cr.get();
  double sx = 1, sy = 1;
  cairo_surface_get_device_scale(c->surface.get(), &sx, &sy);

  // The key: the font, the scale, and each glyph with its pixel relative
  // to the first one's.
  long ox = 0, oy = 0;
  key_.clear();
  Append(&key_, font);
  Append(&key_, sx);
  Append(&key_, sy);
  for (int i = 0; i < count; ++i) {
    double x = glyphs[i].x, y = glyphs[i].y;
    cairo_user_to_device(cr, &x, &y);
    long px, py;
    if (!GlyphPixel(x * sx, &px) || !GlyphPixel(y * sy, &py)) return std::nullopt;
    if (i == 0) ox = px, oy = py;
    Append(&key_, glyphs[i].index);
    Append(&key_, px - ox);
    Append(&key_, py - oy);
  }

  auto found = kept_.find(key_);
  if (found == kept_.end()) {
    if (kept_.size() >= kMaxKept || kept_bytes_ >= kMaxBytes) {
      kept_.clear();
      kept_bytes_ = 0;
    }
    Coverage fresh;
    fresh.font.reset(cairo_scaled_font_reference(font));
    kept_.emplace(key_, std::move(fresh));
    return std::nullopt;
  }
  Coverage& coverage = found->second;
  if (!coverage.usable) return std::nullopt;

  // Where the glyphs can reach, with a pixel to spare all round, so that
  // the coverage must end inside it. Nothing of it may meet the clip or the
  // surface's edge.
  const PixelBox area{reach.x0 - 1, reach.y0 - 1, reach.x1 + 1, reach.y1 + 1};
  const PixelBox visible =
      target->bounds.intersect({st.clip_x0, st.clip_y0, st.clip_x1, st.clip_y1});
  if (!visible.contains(area)) return std::nullopt;
  if (!coverage.made &&
      !make(c, font, glyphs, count, area, static_cast<int>(ox), static_cast<int>(oy), &coverage)) {
    coverage.usable = false;
    return std::nullopt;
  }
  const PixelBox ink = coverage.ink.offset(static_cast<int>(ox), static_cast<int>(oy));
  if (ink.empty()) return PixelBox{};
  if (!visible.contains(ink)) return std::nullopt;

  BeginDirectWrite(c);
  const PixmanImage dest = PixmanImageOf(*target);
  // The colour as Cairo hands it to pixman: the 8-bit channels of the pixel
  // it paints, widened.
  const std::uint32_t pixel = PixelFor(color);
  const auto wide = [pixel](int shift) {
    const std::uint16_t v = (pixel >> shift) & 0xff;
    return static_cast<std::uint16_t>(v << 8 | v);
  };
  const pixman_color_t solid{wide(16), wide(8), wide(0), wide(24)};
  const PixmanImage source(pixman_image_create_solid_fill(&solid));
  if (!dest || !source) return std::nullopt;
  pixman_image_composite32(PIXMAN_OP_OVER, source.get(), coverage.mask.get(), dest.get(), 0, 0, 0,
                           0, ink.x0, ink.y0, ink.width(), ink.height());
  EndDirectWrite(c, ink);
  return ink;
}

bool cg::TextCoverage::make(CGContext* c, cairo_scaled_font_t* font, const cairo_glyph_t* glyphs,
                            int count, const PixelBox& area, int ox, int oy, Coverage* coverage) {
  if (area.empty() || area.width() > kMaxPixels / area.height()) return false;
  // Cairo shows the same glyphs under the same transform on an A8 surface
  // of the target's size, where they are.
  const PixelBox& bounds = c->pixels.bounds;
  const CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_A8, bounds.x1, bounds.y1));
  double sx = 1, sy = 1;
  cairo_surface_get_device_scale(c->surface.get(), &sx, &sy);
  cairo_surface_set_device_scale(surface.get(), sx, sy);
  const CairoContext context(cairo_create(surface.get()));
  cairo_t* cr = context.get();
  cairo_matrix_t m;
  cairo_get_matrix(c->cr.get(), &m);
  cairo_set_matrix(cr, &m);
  cairo_set_scaled_font(cr, font);
  cairo_set_source_rgba(cr, 0, 0, 0, 1);
  cairo_show_glyphs(cr, glyphs, count);
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) return false;
  cairo_surface_flush(surface.get());

  // The pixels with coverage; none may lie on the area's rim.
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  PixelBox ink = {area.x1, area.y1, area.x0, area.y0};
  for (int y = area.y0; y < area.y1; ++y) {
    const unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
    for (int x = area.x0; x < area.x1; ++x) {
      if (!row[x]) continue;
      ink = {std::min(ink.x0, x), std::min(ink.y0, y), std::max(ink.x1, x + 1),
             std::max(ink.y1, y + 1)};
    }
  }
  if (ink.empty()) {
    coverage->ink = {};
    coverage->made = true;
    return true;
  }
  if (ink.x0 == area.x0 || ink.y0 == area.y0 || ink.x1 == area.x1 || ink.y1 == area.y1) {
    return false;
  }
  // pixman takes rows of whole 32-bit words.
  const int row_words = (ink.width() + 3) / 4;
  coverage->alpha.assign(static_cast<std::size_t>(row_words) * ink.height(), 0);
  auto* rows = reinterpret_cast<std::uint8_t*>(coverage->alpha.data());
  for (int y = ink.y0; y < ink.y1; ++y) {
    std::memcpy(rows + std::size_t(y - ink.y0) * row_words * 4,
                data + static_cast<std::ptrdiff_t>(y) * stride + ink.x0,
                static_cast<std::size_t>(ink.width()));
  }
  coverage->mask.reset(pixman_image_create_bits(PIXMAN_a8, ink.width(), ink.height(),
                                                coverage->alpha.data(), row_words * 4));
  if (!coverage->mask) return false;
  coverage->ink = ink.offset(-ox, -oy);
  coverage->made = true;
  kept_bytes_ += coverage->alpha.size() * sizeof(std::uint32_t) + key_.size();
  return true;
}
