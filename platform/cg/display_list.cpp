// Recording a frame's items, finding the tiles that differ from the last
// frame, replaying those, and the damage the owner presents.
#include "cg/display_list_internal.h"

#include <cairo.h>
#include <pixman.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "cg/context_internal.h"
#include "cg/painting_internal.h"
#include "cg/shadow_blur_internal.h"

namespace {

constexpr int kTile = cg::Frames::kTile;

cg::DisplayListFaults gFaults;

// Mixes `v` into the running hash `h`, differently for every order of the
// values mixed in; Finish spreads every bit of the result over all of it.
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
  h = (h ^ v) * 0x9e3779b97f4a7c15ull;
  return h ^ (h >> 29);
}

std::uint64_t Finish(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ull;
  return h ^ (h >> 33);
}

std::uint64_t MixBytes(std::uint64_t h, const void* data, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (; size >= 8; size -= 8, p += 8) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    h = Mix(h, v);
  }
  if (size) {
    std::uint64_t v = 0;
    std::memcpy(&v, p, size);
    h = Mix(h, v);
  }
  return h;
}

// A hash of `n` words whose multiplications do not wait on each other.
std::uint64_t HashWords(const std::uint64_t* w, std::size_t n) {
  std::uint64_t a = 0, b = n;
  for (std::size_t i = 0; i + 1 < n; i += 2) {
    a += (w[i] ^ 0x9e3779b97f4a7c15ull) * ((w[i + 1] ^ 0xc2b2ae3d27d4eb4full) | 1);
    b += w[i] * 0xff51afd7ed558ccdull + w[i + 1] * 0xc4ceb9fe1a85ec53ull;
  }
  if (n % 2) b += w[n - 1] * 0x94d049bb133111ebull;
  return Finish(a ^ ((b << 31) | (b >> 33)));
}

std::uint64_t MixDouble(std::uint64_t h, double d) { return MixBytes(h, &d, sizeof d); }

std::uint64_t MixColor(std::uint64_t h, const cg::Rgba& c) {
  static_assert(sizeof c == 4 * sizeof(CGFloat));
  return MixBytes(h, &c, sizeof c);
}

std::uint64_t MixMatrix(std::uint64_t h, const cairo_matrix_t& m) {
  return MixBytes(h, &m, sizeof m);
}

// The steps [begin, end) of `r`, their coordinates from `first_point` and
// the transforms they were added under.
std::uint64_t MixPath(std::uint64_t h, const cg::PathRecord& r, std::size_t begin,
                      std::size_t end, std::size_t first_point) {
  std::size_t points = 0;
  std::uint32_t matrix = UINT32_MAX;
  for (std::size_t i = begin; i < end; ++i) {
    const cg::PathRecord::Step& s = r.steps[i];
    h = Mix(h, static_cast<std::uint64_t>(s.op));
    if (s.matrix != matrix) {
      matrix = s.matrix;
      h = MixMatrix(h, r.matrices[matrix]);
    }
    points += static_cast<std::size_t>(cg::CoordinatesOf(s.op));
  }
  return MixBytes(h, r.points.data() + first_point, points * sizeof(double));
}

// Copies the current path of `c` into `list`, for an item or a clip.
void CopyPath(CGContext* c, cg::DisplayList& list, std::uint32_t* step_begin,
              std::uint32_t* step_end, std::uint32_t* point_begin) {
  cg::PathRecord& to = list.paths;
  const cg::PathRecord& from = c->path;
  const auto offset = static_cast<std::uint32_t>(to.matrices.size());
  *step_begin = static_cast<std::uint32_t>(to.steps.size());
  *point_begin = static_cast<std::uint32_t>(to.points.size());
  if (from.steps.size() == 1) {
    // A box or a rectangle, most of a frame: one step under one transform.
    to.matrices.push_back(from.matrices[0]);
    to.steps.push_back({from.steps[0].op, offset});
    to.points.insert(to.points.end(), from.points.begin(), from.points.end());
    *step_end = *step_begin + 1;
    return;
  }
  to.matrices.insert(to.matrices.end(), from.matrices.begin(), from.matrices.end());
  for (const cg::PathRecord::Step& s : from.steps) to.steps.push_back({s.op, s.matrix + offset});
  to.points.insert(to.points.end(), from.points.begin(), from.points.end());
  *step_end = static_cast<std::uint32_t>(to.steps.size());
}

cg::PixelBox Everything() { return {INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2}; }

// floor and ceil of values well inside the range of int, without a call.
int FloorToInt(double v) {
  const int i = static_cast<int>(v);
  return i - (v < i);
}
int CeilToInt(double v) {
  const int i = static_cast<int>(v);
  return i + (v > i);
}

// The device box, rounded out and widened by `margin`, around the points
// (x, y) fed to `add`; everything when a point is far out or not a number.
struct DeviceExtent {
  double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
  void add(double x, double y) {
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  cg::PixelBox box(double margin) const {
    if (!(left <= right)) return {};
    constexpr double kFar = 1 << 24;
    if (!(left > -kFar && top > -kFar && right < kFar && bottom < kFar && margin < kFar)) {
      return Everything();
    }
    return {FloorToInt(left - margin), FloorToInt(top - margin), CeilToInt(right + margin),
            CeilToInt(bottom + margin)};
  }
};

// The device scale and offset of the surface of `c`.
struct Device {
  double sx = 1, sy = 1, ox = 0, oy = 0;
  explicit Device(const CGContext* c)
      : sx(c->frames.sx), sy(c->frames.sy), ox(c->frames.ox), oy(c->frames.oy) {}
  void to_device(const cairo_matrix_t& m, double x, double y, DeviceExtent& e) const {
    e.add((m.xx * x + m.xy * y + m.x0) * sx + ox, (m.yx * x + m.yy * y + m.y0) * sy + oy);
  }
};

// How far a stroke of `width` under `m` reaches beyond its path, in device
// pixels: half the width, as far as a miter join of Cairo's default limit
// of 10 goes, under the transform's largest stretch.
double StrokeMargin(const cairo_matrix_t& m, double width, double scale, double widths = 5) {
  const double stretch = std::sqrt(m.xx * m.xx + m.xy * m.xy + m.yx * m.yx + m.yy * m.yy);
  return widths * width * stretch * scale + 1;
}

// Whether each piece of the path `r` is a move followed by one straight
// line at most: its stroke has no joins, whose miters reach farther.
bool WithoutJoins(const cg::PathRecord& r) {
  using Op = cg::PathRecord::Op;
  bool line = false;
  for (const cg::PathRecord::Step& s : r.steps) {
    if (s.op == Op::kMove) {
      line = false;
    } else if (s.op == Op::kLine && !line) {
      line = true;
    } else {
      return false;
    }
  }
  return true;
}

// The tiles of `frames` that `box` meets, as [x0, x1) × [y0, y1) of tiles.
cg::PixelBox TilesMeeting(const cg::Frames& f, const cg::PixelBox& box) {
  const cg::PixelBox b = box.intersect(f.bounds);
  if (b.empty()) return {};
  static_assert(kTile == 8);
  return {b.x0 >> 3, b.y0 >> 3, (b.x1 + 7) >> 3, (b.y1 + 7) >> 3};
}

// The tiles flagged in `flags` as boxes of pixels within `bounds`: each
// row's runs, a run that goes on over the same columns in the next row
// growing the box it started.
template <class Out>
void FlaggedBoxes(const std::vector<std::uint8_t>& flags, int tiles_x, int tiles_y,
                  const cg::PixelBox& bounds, Out& out) {
  std::vector<std::size_t> open, still_open;
  for (int y = 0; y < tiles_y; ++y) {
    still_open.clear();
    const std::uint8_t* row = flags.data() + std::size_t(y) * tiles_x;
    if (!std::memchr(row, 1, std::size_t(tiles_x))) {
      open.clear();
      continue;
    }
    for (int x = 0; x < tiles_x;) {
      if (!row[x]) {
        ++x;
        continue;
      }
      int x1 = x;
      while (x1 < tiles_x && row[x1]) ++x1;
      const cg::PixelBox run = cg::PixelBox{x * kTile, y * kTile, x1 * kTile, (y + 1) * kTile}.intersect(bounds);
      bool grown = false;
      for (std::size_t i : open) {
        cg::PixelBox& above = out[i];
        if (above.x0 == run.x0 && above.x1 == run.x1 && above.y1 == run.y0) {
          above.y1 = run.y1;
          still_open.push_back(i);
          grown = true;
          break;
        }
      }
      if (!grown) {
        out.push_back(run);
        still_open.push_back(out.size() - 1);
      }
      x = x1;
    }
    open.swap(still_open);
  }
}

// Adds `box` to the damage.
void AddDamage(cg::Frames& f, const cg::PixelBox& box) {
  f.any_damage = true;
  f.damage_box = f.damage_box.unite(box);
}

// Marks the tiles `box` meets in `flags`.
void Flag(cg::Frames& f, std::vector<std::uint8_t>& flags, const cg::PixelBox& box) {
  const cg::PixelBox t = TilesMeeting(f, box);
  for (int y = t.y0; y < t.y1; ++y) {
    std::fill_n(flags.begin() + std::ptrdiff_t(y) * f.tiles_x + t.x0, t.x1 - t.x0, 1);
  }
}

// Whether `box` meets one of `boxes`.
bool Meets(const std::vector<cg::PixelBox>& boxes, const cg::PixelBox& box) {
  for (const cg::PixelBox& b : boxes) {
    if (!b.intersect(box).empty()) return true;
  }
  return false;
}

// The pixels the clip in force lets through, for drawing done at once:
// its extents taken under the identity, so that a box clip's come out
// exact under any transform.
cg::PixelBox ClipReach(CGContext* c) {
  cairo_t* cr = c->cr.get();
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  cairo_identity_matrix(cr);
  double x0, y0, x1, y1;
  cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
  cairo_set_matrix(cr, &m);
  const Device d(c);
  DeviceExtent e;
  e.add(x0 * d.sx + d.ox, y0 * d.sy + d.oy);
  e.add(x1 * d.sx + d.ox, y1 * d.sy + d.oy);
  return e.box(0);
}

// The item's hash: everything its pixels depend on.
std::uint64_t HashOf(const cg::Item& item, const cg::DisplayList& list) {
  std::uint64_t h = Mix(static_cast<std::uint64_t>(item.kind), static_cast<std::uint64_t>(item.blend));
  // A fill's pixels follow from its path on the surface and its colour; the
  // rest paints under the transform, with more of the state.
  const bool fill = item.kind == cg::ItemKind::kFill || item.kind == cg::ItemKind::kEvenOddFill;
  h = MixColor(h, item.fill);
  if (!fill) {
    h = Mix(h, static_cast<std::uint64_t>(item.text_mode));
    h = MixColor(h, item.stroke);
    h = MixDouble(h, item.line_width);
    h = MixMatrix(h, item.ctm);
  }
  if (item.shadow.on) {
    const double s[] = {item.shadow.offset.width, item.shadow.offset.height, item.shadow.blur};
    h = MixColor(MixBytes(h, s, sizeof s), item.shadow.color);
    h = MixMatrix(h, item.ctm);
  }
  h = Mix(h, item.clip < 0 ? 0 : list.clips[std::size_t(item.clip)].hash);
  h = MixPath(h, list.paths, item.step_begin, item.step_end, item.point_begin);
  switch (item.kind) {
    case cg::ItemKind::kText:
      h = Mix(h, reinterpret_cast<std::uintptr_t>(item.content->font.get()));
      h = MixBytes(h, item.content->glyphs.data(), item.content->glyphs.size() * sizeof(cairo_glyph_t));
      break;
    case cg::ItemKind::kImage:
      // The list holds the image, so no other image has its address while
      // either list might be compared.
      h = Mix(h, reinterpret_cast<std::uintptr_t>(item.content->image.get()));
      h = Mix(MixMatrix(h, item.content->to_image), item.content->interpolate);
      break;
    case cg::ItemKind::kPage:
      h = Mix(h, reinterpret_cast<std::uintptr_t>(item.content->page_key));
      break;
    default:
      break;
  }
  return Finish(h);
}

// Sets the clip `index` of `list` and its parents on `cr`, as they were
// set when the item was drawn.
void ApplyClip(cairo_t* cr, const cg::DisplayList& list, int index) {
  if (index < 0) return;
  const cg::ClipNode& node = list.clips[std::size_t(index)];
  ApplyClip(cr, list, node.parent);
  cg::BuildPath(cr, list.paths, node.step_begin, node.step_end, node.point_begin);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_clip(cr);
}

// Whether the path [begin, end) of `r` is one box whose corners fall on
// whole device pixels: a rectangle, or four lines along the axes closed.
bool IsPixelBox(const cg::PathRecord& r, std::size_t begin, std::size_t end,
                std::size_t first_point, double sx, double sy) {
  using Op = cg::PathRecord::Op;
  const std::size_t n = end - begin;
  const double* p = r.points.data() + first_point;
  double xs[4], ys[4];
  int corners = 0;
  if (n == 1 && r.steps[begin].op == Op::kRect) {
    const double x[] = {p[0], p[0] + p[2], p[0] + p[2], p[0]};
    const double y[] = {p[1], p[1], p[1] + p[3], p[1] + p[3]};
    std::copy(x, x + 4, xs);
    std::copy(y, y + 4, ys);
    corners = 4;
  } else if (n == 1 && r.steps[begin].op == Op::kBox) {
    const double x[] = {p[0], p[2], p[2], p[0]};
    const double y[] = {p[1], p[1], p[3], p[3]};
    std::copy(x, x + 4, xs);
    std::copy(y, y + 4, ys);
    corners = 4;
  } else if (n == 5 && r.steps[begin].op == Op::kMove && r.steps[begin + 1].op == Op::kLine &&
             r.steps[begin + 2].op == Op::kLine && r.steps[begin + 3].op == Op::kLine &&
             r.steps[begin + 4].op == Op::kClose) {
    for (int i = 0; i < 4; ++i) {
      xs[i] = p[2 * i];
      ys[i] = p[2 * i + 1];
    }
    corners = 4;
  } else {
    return false;
  }
  const std::uint32_t matrix = r.steps[begin].matrix;
  for (std::size_t i = begin; i < end; ++i) {
    if (r.steps[i].matrix != matrix) return false;
  }
  const cairo_matrix_t& m = r.matrices[matrix];
  if (m.xy != 0 || m.yx != 0) return false;
  double dx[4], dy[4];
  constexpr double kFar = 1 << 24;
  for (int i = 0; i < corners; ++i) {
    dx[i] = (m.xx * xs[i] + m.x0) * sx;
    dy[i] = (m.yy * ys[i] + m.y0) * sy;
    if (!(std::fabs(dx[i]) < kFar && std::fabs(dy[i]) < kFar) || dx[i] != std::floor(dx[i]) ||
        dy[i] != std::floor(dy[i])) {
      return false;
    }
  }
  // Along the axes: each side keeps x or y.
  for (int i = 0; i < 4; ++i) {
    const int j = (i + 1) % 4;
    if (dx[i] != dx[j] && dy[i] != dy[j]) return false;
  }
  return true;
}

// Whether the clip `index` of `list` and all its parents are boxes of
// whole pixels (none is).
bool AllPixelBoxes(const cg::DisplayList& list, int index) {
  return index < 0 || list.clips[std::size_t(index)].all_pixel_boxes;
}

// Sets what a replay needs to know of `item`'s clip and shape, given the
// pixels it can touch before its clip.
void Classify(cg::Item& item, const cg::DisplayList& list, const cg::PixelBox& reach, double sx,
              double sy) {
  const bool boxes = AllPixelBoxes(list, item.clip);
  item.within_clip =
      boxes && (item.clip < 0 || list.clips[std::size_t(item.clip)].bounds.contains(reach));
  item.pixel_fill = boxes && !item.shadow.on &&
                    (item.kind == cg::ItemKind::kFill || item.kind == cg::ItemKind::kEvenOddFill) &&
                    IsPixelBox(list.paths, item.step_begin, item.step_end, item.point_begin, sx, sy);
}

// The premultiplied ARGB32 pixel Cairo paints for an opaque `color`, found
// by letting Cairo paint it, and kept for the next request of that colour.
std::uint32_t PixelFor(const cg::Rgba& color) {
  struct Known {
    cg::Rgba color{-1, -1, -1, -1};
    std::uint32_t pixel = 0;
  };
  static Known known[2];
  for (const Known& k : known) {
    if (color.r == k.color.r && color.g == k.color.g && color.b == k.color.b && color.a == k.color.a) {
      return k.pixel;
    }
  }
  const CairoSurface one(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1));
  {
    const CairoContext cr(cairo_create(one.get()));
    cg::SetSource(cr.get(), color);
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr.get());
  }
  cairo_surface_flush(one.get());
  const std::uint32_t pixel =
      *reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(one.get()));
  known[1] = known[0];
  known[0] = {color, pixel};
  return pixel;
}

// Fills `part` of the ARGB32 image surface `target` with `pixel`: what
// Cairo's fill of an opaque colour over boxes of whole pixels ends in.
void WritePixels(cairo_surface_t* target, const cg::PixelBox& part, std::uint32_t pixel) {
  auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(target));
  const int stride = cairo_image_surface_get_stride(target) / 4;
  if (!pixman_fill(data, stride, 32, part.x0, part.y0, part.width(), part.height(), pixel)) {
    for (int y = part.y0; y < part.y1; ++y) {
      std::fill_n(data + std::ptrdiff_t(y) * stride + part.x0, part.width(), pixel);
    }
  }
}

// Clips `cr` to `boxes` of device pixels.
void ClipToBoxes(cairo_t* cr, const std::vector<cg::PixelBox>& boxes, double sx, double sy) {
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_scale(cr, 1 / sx, 1 / sy);
  cairo_new_path(cr);
  for (const cg::PixelBox& b : boxes) cairo_rectangle(cr, b.x0, b.y0, b.width(), b.height());
  cairo_restore(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_clip(cr);
  cairo_new_path(cr);
}

}  // namespace

cg::DisplayListFaults& cg::Faults() { return gFaults; }

std::size_t cg::KeptBytes(const CGContext* c) {
  const Frames& f = c->frames;
  std::size_t n = f.stale.capacity() + f.damaged.capacity();
  for (const DisplayList* list : {&f.now, &f.last}) {
    n += list->items.capacity() * sizeof(Item) + list->clips.capacity() * sizeof(ClipNode) +
         list->paths.steps.capacity() * sizeof(PathRecord::Step) +
         list->paths.points.capacity() * sizeof(double) +
         list->paths.matrices.capacity() * sizeof(cairo_matrix_t);
  }
  for (const StrokeMask& m : f.stroke_masks) {
    n += m.key.capacity() * sizeof(double) +
         std::size_t(cairo_image_surface_get_stride(m.mask.get())) *
             std::size_t(cairo_image_surface_get_height(m.mask.get()));
  }
  return n;
}

void cg::ResetFrames(CGContext* c, const PixelBox& bounds) {
  Frames& f = c->frames;
  cairo_surface_get_device_scale(c->surface.get(), &f.sx, &f.sy);
  cairo_surface_get_device_offset(c->surface.get(), &f.ox, &f.oy);
  f.recording = false;
  f.now.clear();
  f.last.clear();
  f.bounds = bounds;
  f.tiles_x = (bounds.width() + kTile - 1) / kTile;
  f.tiles_y = (bounds.height() + kTile - 1) / kTile;
  const std::size_t n = std::size_t(f.tiles_x) * std::size_t(f.tiles_y);
  f.stale.assign(n, 0);
  f.damaged.assign(n, 0);
  f.any_damage = false;
  f.damage_box = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  f.stroke_masks.clear();
}

cg::PixelBox cg::UserBoxReach(CGContext* c, double x0, double y0, double x1, double y1,
                              int margin) {
  const Device d(c);
  cairo_matrix_t m;
  cairo_get_matrix(c->cr.get(), &m);
  DeviceExtent e;
  for (double x : {x0, x1}) {
    for (double y : {y0, y1}) d.to_device(m, x, y, e);
  }
  return e.box(margin);
}

cg::PixelBox cg::PathReach(CGContext* c, ItemKind kind) {
  const Device d(c);
  const PathRecord& r = c->path;
  if (kind != ItemKind::kStroke && r.steps.size() == 1 && r.steps[0].op == PathRecord::Op::kBox) {
    // A box under a transform without turns: its two corners.
    const cairo_matrix_t& m = r.matrices[0];
    const double* p = r.points.data();
    if (m.xy == 0 && m.yx == 0) {
      DeviceExtent e;
      e.add((m.xx * p[0] + m.x0) * d.sx + d.ox, (m.yy * p[1] + m.y0) * d.sy + d.oy);
      e.add((m.xx * p[2] + m.x0) * d.sx + d.ox, (m.yy * p[3] + m.y0) * d.sy + d.oy);
      return e.box(0);
    }
  }
  DeviceExtent e;
  const double* p = r.points.data();
  for (const PathRecord::Step& s : r.steps) {
    const cairo_matrix_t& m = r.matrices[s.matrix];
    if (s.op == PathRecord::Op::kRect) {
      for (double x : {p[0], p[0] + p[2]}) {
        for (double y : {p[1], p[1] + p[3]}) d.to_device(m, x, y, e);
      }
    } else if (s.op == PathRecord::Op::kBox) {
      for (double x : {p[0], p[2]}) {
        for (double y : {p[1], p[3]}) d.to_device(m, x, y, e);
      }
    } else {
      for (int i = 0; i < CoordinatesOf(s.op); i += 2) d.to_device(m, p[i], p[i + 1], e);
    }
    p += CoordinatesOf(s.op);
  }
  // A fill covers no pixel its outline does not meet.
  if (kind != ItemKind::kStroke) return e.box(0);
  cairo_matrix_t ctm;
  cairo_get_matrix(c->cr.get(), &ctm);
  const double scale = std::max(d.sx, d.sy);
  if (WithoutJoins(r)) {
    // Straight lines with butt ends, as Cairo strokes them, reach half
    // their width from the line; a dividing line across a window stays
    // in the tiles it crosses.
    return e.box(StrokeMargin(ctm, c->state.line_width, scale, 0.5));
  }
  return e.box(StrokeMargin(ctm, c->state.line_width, scale));
}

cg::Item cg::ItemFor(CGContext* c, ItemKind kind) {
  const GState& st = c->state;
  Item item;
  item.kind = kind;
  item.blend = st.blend;
  item.text_mode = st.text_mode;
  item.fill = st.fill;
  item.stroke = st.stroke;
  item.line_width = st.line_width;
  item.shadow = st.shadow;
  cairo_get_matrix(c->cr.get(), &item.ctm);
  item.clip = st.clip;
  return item;
}

void cg::Submit(CGContext* c, Item&& item, const PixelBox& reach) {
  Frames& f = c->frames;
  PixelBox box = reach;
  if (item.kind == ItemKind::kText && item.text_mode != kCGTextFill) {
    const double scale = Device(c).sx;
    const int m = static_cast<int>(std::ceil(StrokeMargin(item.ctm, item.line_width, scale)));
    box = {box.x0 - m, box.y0 - m, box.x1 + m, box.y1 + m};
  }
  if (item.shadow.on && !box.empty()) {
    // The shadow lands at its offset (in base space, y up), spread by the
    // blur, with a pixel more for the fractions of the offset.
    const Device d(c);
    const double dx = item.shadow.offset.width * d.sx, dy = -item.shadow.offset.height * d.sy;
    const int spread = BlurReach(item.shadow.blur * d.sx) + 2;
    if (std::fabs(dx) < (1 << 24) && std::fabs(dy) < (1 << 24)) {
      const PixelBox shadow{box.x0 + static_cast<int>(std::floor(dx)) - spread,
                            box.y0 + static_cast<int>(std::floor(dy)) - spread,
                            box.x1 + static_cast<int>(std::ceil(dx)) + spread,
                            box.y1 + static_cast<int>(std::ceil(dy)) + spread};
      box = box.unite(shadow);
    } else {
      box = Everything();
    }
  }
  const PixelBox unclipped = box;
  if (f.recording) {
    if (item.clip >= 0) box = box.intersect(f.now.clips[std::size_t(item.clip)].bounds);
  } else {
    box = box.intersect(ClipReach(c));
  }
  box = box.intersect(f.bounds);
  if (gFaults.bounds_short && box.x1 > box.x0) --box.x1;

  if (f.recording) {
    if (!box.empty()) {
      CopyPath(c, f.now, &item.step_begin, &item.step_end, &item.point_begin);
      item.bounds = box;
      item.hash = HashOf(item, f.now);
      Classify(item, f.now, unclipped, f.sx, f.sy);
      f.now.items.push_back(std::move(item));
    }
    NewPath(c);
    return;
  }
  DrawItem(c->cr.get(), item, c->surface.get(), c->width, c->height);
  NewPath(c);
  if (box.empty()) return;
  Flag(f, f.damaged, box);
  AddDamage(f, box);
  if (!gFaults.stale_unmarked) Flag(f, f.stale, box);
}

namespace {

// How many items of the last frame past its cursor a box fill looks
// through for its equal: a changed item or two between them, or a few
// drawn in the last frame only.
constexpr std::size_t kBoxLookAhead = 4;

// The item of the last frame that RecordBoxFill made from the same inputs
// as a box fill of (x0, y0)–(x1, y1) under `m` and the state `st`, whose
// clip has `clip_hash`, looked for from the cursor on; null when there is
// none. The cursor moves past the one found.
const cg::Item* SameBoxFill(cg::Frames& f, const cg::GState& st, std::uint64_t clip_hash,
                            const cairo_matrix_t& m, double x0, double y0, double x1,
                            double y1) {
  // A test that shortens bounds on purpose wants them made every time.
  if (gFaults.bounds_short) return nullptr;
  const std::vector<cg::Item>& last = f.last.items;
  const std::size_t end = std::min(last.size(), f.last_cursor + kBoxLookAhead);
  for (std::size_t i = f.last_cursor; i < end; ++i) {
    const cg::Item& it = last[i];
    if (!it.box_record || it.blend != st.blend) continue;
    if (it.box[0] != x0 || it.box[1] != y0 || it.box[2] != x1 || it.box[3] != y1) continue;
    if (std::memcmp(&it.fill, &st.fill, sizeof st.fill) != 0 ||
        std::memcmp(&it.ctm, &m, sizeof m) != 0) {
      continue;
    }
    if ((it.clip < 0 ? 0 : f.last.clips[std::size_t(it.clip)].hash) != clip_hash) continue;
    f.last_cursor = i + 1;
    return &it;
  }
  return nullptr;
}

// Adds the one box step of a box fill's path to `paths`, for `item`.
void AddBoxStep(cg::PathRecord& paths, cg::Item& item, const cairo_matrix_t& m, double x0,
                double y0, double x1, double y1) {
  item.step_begin = static_cast<std::uint32_t>(paths.steps.size());
  item.step_end = item.step_begin + 1;
  item.point_begin = static_cast<std::uint32_t>(paths.points.size());
  // The cells of a frame share their transform.
  if (paths.matrices.empty() || std::memcmp(&paths.matrices.back(), &m, sizeof m) != 0) {
    paths.matrices.push_back(m);
  }
  paths.steps.push_back({cg::PathRecord::Op::kBox, static_cast<std::uint32_t>(paths.matrices.size() - 1)});
  paths.points.insert(paths.points.end(), {x0, y0, x1, y1});
}

// A new box fill item of this frame, with the paint state it needs and its
// box; its bounds, hash and path step are the caller's to add.
cg::Item& NewBoxFill(cg::Frames& f, const cg::GState& st, const cairo_matrix_t& m, double x0,
                     double y0, double x1, double y1) {
  cg::Item& item = f.now.items.emplace_back();
  item.kind = cg::ItemKind::kFill;
  item.blend = st.blend;
  item.text_mode = st.text_mode;
  item.fill = st.fill;
  item.stroke = st.stroke;
  item.line_width = st.line_width;
  item.ctm = m;
  item.clip = st.clip;
  item.box_record = true;
  item.box[0] = x0, item.box[1] = y0, item.box[2] = x1, item.box[3] = y1;
  return item;
}

}  // namespace

bool cg::RecordBoxFill(CGContext* c, double x0, double y0, double x1, double y1) {
  Frames& f = c->frames;
  const GState& st = c->state;
  if (!f.recording || !c->path.empty() || st.shadow.on) return false;
  cairo_matrix_t m;
  cairo_get_matrix(c->cr.get(), &m);
  if (m.xy != 0 || m.yx != 0) return false;
  // What Box, PathReach and Submit would make of it, in one go: the item's
  // path is the one box step under the current transform.
  const std::uint64_t clip_hash = st.clip < 0 ? 0 : f.now.clips[std::size_t(st.clip)].hash;
  if (const Item* same = SameBoxFill(f, st, clip_hash, m, x0, y0, x1, y1)) {
    // The last frame filled this box from the same inputs: what follows
    // from them is its item's.
    Item& item = NewBoxFill(f, st, m, x0, y0, x1, y1);
    item.bounds = same->bounds;
    item.hash = same->hash;
    item.pixel_fill = same->pixel_fill;
    item.within_clip = same->within_clip;
    if (!item.pixel_fill) AddBoxStep(f.now.paths, item, m, x0, y0, x1, y1);
    return true;
  }
  const Device d(c);
  DeviceExtent e;
  e.add((m.xx * x0 + m.x0) * d.sx + d.ox, (m.yy * y0 + m.y0) * d.sy + d.oy);
  e.add((m.xx * x1 + m.x0) * d.sx + d.ox, (m.yy * y1 + m.y0) * d.sy + d.oy);
  const PixelBox unclipped = e.box(0);
  PixelBox box = unclipped;
  if (st.clip >= 0) box = box.intersect(f.now.clips[std::size_t(st.clip)].bounds);
  box = box.intersect(f.bounds);
  if (gFaults.bounds_short && box.x1 > box.x0) --box.x1;
  if (box.empty()) return true;
  Item& item = NewBoxFill(f, st, m, x0, y0, x1, y1);
  AddBoxStep(f.now.paths, item, m, x0, y0, x1, y1);
  item.bounds = box;
  // Its own hash, over the little a box fill depends on: the blend mode,
  // colour and clip, and the box under a transform without turns.
  std::uint64_t words[12];
  words[0] = 0xb0cf1110000ull | static_cast<std::uint64_t>(st.blend);
  std::memcpy(&words[1], &st.fill, sizeof st.fill);
  words[3] = clip_hash;
  const double values[] = {m.xx, m.yy, m.x0, m.y0, x0, y0, x1, y1};
  static_assert(sizeof st.fill == 16 && sizeof values == 64);
  std::memcpy(&words[4], values, sizeof values);
  item.hash = HashWords(words, 12);
  const auto on_pixel = [](double v) {
    return std::fabs(v) < (1 << 24) && v == static_cast<double>(static_cast<int>(v));
  };
  const bool boxes = AllPixelBoxes(f.now, st.clip);
  item.within_clip =
      boxes && (st.clip < 0 || f.now.clips[std::size_t(st.clip)].bounds.contains(unclipped));
  item.pixel_fill = boxes && on_pixel(e.left) && on_pixel(e.right) && on_pixel(e.top) &&
                    on_pixel(e.bottom);
  return true;
}

void cg::ClipToPath(CGContext* c) {
  WillChangeCairoState(c);
  Frames& f = c->frames;
  if (f.recording) {
    ClipNode node;
    node.parent = c->state.clip;
    const PixelBox parent = node.parent < 0 ? f.bounds : f.now.clips[std::size_t(node.parent)].bounds;
    node.bounds = PathReach(c, ItemKind::kFill).intersect(parent);
    // A single box whose corners land on whole device pixels clips to
    // exactly those pixels.
    const PathRecord& r = c->path;
    if (r.steps.size() == 1 && r.steps[0].op == PathRecord::Op::kRect) {
      const cairo_matrix_t& m = r.matrices[0];
      const Device d(c);
      const double* p = r.points.data();
      const double x0 = (m.xx * p[0] + m.x0) * d.sx + d.ox, x1 = (m.xx * (p[0] + p[2]) + m.x0) * d.sx + d.ox;
      const double y0 = (m.yy * p[1] + m.y0) * d.sy + d.oy, y1 = (m.yy * (p[1] + p[3]) + m.y0) * d.sy + d.oy;
      constexpr double kFar = 1 << 24;
      if (m.xy == 0 && m.yx == 0 && x0 == std::floor(x0) && x1 == std::floor(x1) &&
          y0 == std::floor(y0) && y1 == std::floor(y1) && std::fabs(x0) < kFar &&
          std::fabs(x1) < kFar && std::fabs(y0) < kFar && std::fabs(y1) < kFar) {
        node.pixel_box = true;
        node.bounds = PixelBox{int(std::min(x0, x1)), int(std::min(y0, y1)), int(std::max(x0, x1)),
                               int(std::max(y0, y1))}
                          .intersect(parent);
      }
    }
    node.all_pixel_boxes = node.pixel_box && AllPixelBoxes(f.now, node.parent);
    CopyPath(c, f.now, &node.step_begin, &node.step_end, &node.point_begin);
    node.hash = MixPath(Mix(node.parent < 0 ? 0 : f.now.clips[std::size_t(node.parent)].hash, 1),
                        f.now.paths, node.step_begin, node.step_end, node.point_begin);
    f.now.clips.push_back(node);
    c->state.clip = static_cast<int>(f.now.clips.size() - 1);
  }
  PathToCairo(c);
  cairo_set_fill_rule(c->cr.get(), CAIRO_FILL_RULE_WINDING);
  cairo_clip(c->cr.get());
  c->path.clear();
}

void cg::StartFrame(CGContext* c) {
  Frames& f = c->frames;
  f.now.clear();
  f.last_cursor = 0;
  f.recording = true;
}

namespace {

// Whether two items paint the same pixels wherever they meet the same
// items before them.
bool Same(const cg::Item& a, const cg::Item& b) {
  return a.hash == b.hash && a.bounds.x0 == b.bounds.x0 && a.bounds.y0 == b.bounds.y0 &&
         a.bounds.x1 == b.bounds.x1 && a.bounds.y1 == b.bounds.y1;
}

// How far past the next unmatched item of the last frame an item is
// looked for: as many items as may go from one frame to the next in one
// place before the rest is taken as changed.
constexpr std::size_t kLookAhead = 32;

// Flags in `f.stale` the tiles to draw again: those met by the items of
// this frame and the last that are not matched with an equal one in the
// same order, and those drawn into at once since then. Returns how many
// there are.
std::size_t FlagRedrawnTiles(cg::Frames& f) {
  const std::vector<cg::Item>& now = f.now.items;
  const std::vector<cg::Item>& last = f.last.items;
  std::size_t j = 0;
  for (std::size_t i = 0; i < now.size(); ++i) {
    const cg::Item& item = now[i];
    if (j < last.size() && Same(item, last[j])) {
      ++j;
      continue;
    }
    // When the next item is the last frame's next, this one is new here,
    // even if an equal comes later in the last frame.
    const bool inserted = j < last.size() && i + 1 < now.size() && Same(now[i + 1], last[j]);
    const std::size_t end = inserted ? j : std::min(last.size(), j + kLookAhead);
    std::size_t k = j + 1;
    while (k < end && !Same(item, last[k])) ++k;
    if (k < end) {
      // The last frame's items before its match are gone.
      for (; j < k; ++j) Flag(f, f.stale, last[j].bounds);
      ++j;
    } else if (!gFaults.changed_unmarked) {
      Flag(f, f.stale, item.bounds);
    }
  }
  for (; j < last.size(); ++j) Flag(f, f.stale, last[j].bounds);
  std::size_t flagged = 0;
  const std::size_t w = std::size_t(f.tiles_x);
  for (std::size_t at = 0; at < f.stale.size(); at += w) {
    // Most rows have nothing to draw again.
    if (!std::memchr(&f.stale[at], 1, w)) continue;
    for (std::size_t i = at; i < at + w; ++i) flagged += f.stale[i];
  }
  return flagged;
}

// What the shortcut for strokes keeps at most: masks, and pixels a mask.
constexpr std::size_t kMaxStrokeMasks = 32;
constexpr int kMaxStrokeMaskPixels = 64 * 64;

// Whether `v` is a multiple of 1/256 well inside the range where sums and
// products by small powers of two stay exact.
bool OnFixedGrid(double v) {
  return std::fabs(v) < (1 << 20) && v * 256 == std::floor(v * 256);
}

// The key of a stroke that may be painted from a mask, and the device
// pixels its mask covers; false when it may not. The rule, written once: an
// opaque stroke with normal blending and no shadow, within clips that cut
// nothing and inside the surface, of lines only, under one transform that
// neither turns nor stretches, on a surface scaled by 1 or 2, with every
// coordinate on Cairo's 1/256 grid. Then every step of the arithmetic that
// takes it to device pixels is exact, the same stroke shifted by whole
// pixels reaches Cairo's stroker shifted by as much, and its coverage is
// the same shifted (tests/cg/display_list_test.cpp).
bool StrokeMaskKey(const cg::Frames& f, const cg::DisplayList& list, const cg::Item& item,
                   std::vector<double>& key, cg::PixelBox& reach) {
  using Op = cg::PathRecord::Op;
  const cairo_matrix_t& m = item.ctm;
  if (item.kind != cg::ItemKind::kStroke || item.shadow.on || item.blend != kCGBlendModeNormal ||
      item.stroke.a != 1 || !item.within_clip || f.sx != f.sy || (f.sx != 1 && f.sx != 2) ||
      f.ox != 0 || f.oy != 0 || m.xy != 0 || m.yx != 0 || std::fabs(m.xx) != 1 ||
      std::fabs(m.yy) != 1 || !OnFixedGrid(m.x0) || !OnFixedGrid(m.y0) ||
      !(item.line_width > 0 && item.line_width < 16) || !OnFixedGrid(item.line_width)) {
    return false;
  }
  key.clear();
  DeviceExtent e;
  const double* p = list.paths.points.data() + item.point_begin;
  for (std::uint32_t i = item.step_begin; i < item.step_end; ++i) {
    const cg::PathRecord::Step& s = list.paths.steps[i];
    if ((s.op != Op::kMove && s.op != Op::kLine && s.op != Op::kClose) ||
        std::memcmp(&list.paths.matrices[s.matrix], &m, sizeof m) != 0) {
      return false;
    }
    key.push_back(static_cast<double>(s.op));
    if (s.op != Op::kClose) {
      if (!OnFixedGrid(p[0]) || !OnFixedGrid(p[1])) return false;
      const double x = (m.xx * p[0] + m.x0) * f.sx, y = (m.yy * p[1] + m.y0) * f.sy;
      e.add(x, y);
      key.push_back(x);
      key.push_back(y);
      p += 2;
    }
  }
  reach = e.box(std::ceil(StrokeMargin(m, item.line_width, f.sx)));
  if (reach.empty() || !f.bounds.contains(reach) ||
      reach.width() > kMaxStrokeMaskPixels / reach.height()) {
    return false;
  }
  // The points relative to the reach's corner, a whole pixel: exact.
  for (std::size_t i = 0; i < key.size();) {
    if (key[i++] == static_cast<double>(Op::kClose)) continue;
    key[i++] -= reach.x0;
    key[i++] -= reach.y0;
  }
  for (double v : {m.xx, m.yy, double(item.line_width), f.sx, double(reach.width()),
                   double(reach.height())}) {
    key.push_back(v);
  }
  return true;
}

// Cairo's mix of an opaque premultiplied `src` with `dst` by coverage `a`
// (its image compositor's, for opaque spans): each channel src·a + dst·(255 − a),
// each product divided by 255 rounded.
std::uint32_t Lerp(std::uint32_t src, std::uint8_t a, std::uint32_t dst) {
  const auto mul = [](std::uint32_t v, std::uint32_t b) {
    const std::uint32_t t = (v & 0xff00ff) * b + 0x7f007f;
    return ((t + ((t >> 8) & 0xff00ff)) >> 8) & 0xff00ff;
  };
  const auto add = [](std::uint32_t x, std::uint32_t y) {
    std::uint32_t t = x + y;
    t |= 0x1000100 - ((t >> 8) & 0xff00ff);
    return t & 0xff00ff;
  };
  const std::uint8_t rest = static_cast<std::uint8_t>(~a);
  return add(mul(src, a), mul(dst, rest)) | add(mul(src >> 8, a), mul(dst >> 8, rest)) << 8;
}

// Paints a stroke of `list` on `target` (an ARGB32 image) from its mask,
// made by Cairo the first time its key is seen. False when the stroke may
// not be painted so.
bool PaintStrokeFromMask(cg::Frames& f, cairo_surface_t* target, const cg::DisplayList& list,
                         const cg::Item& item) {
  static thread_local std::vector<double> key;
  cg::PixelBox reach;
  if (!StrokeMaskKey(f, list, item, key, reach)) return false;
  cg::StrokeMask* found = nullptr;
  for (cg::StrokeMask& m : f.stroke_masks) {
    if (m.key == key) {
      found = &m;
      break;
    }
  }
  if (!found) {
    if (f.stroke_masks.size() >= kMaxStrokeMasks) f.stroke_masks.clear();
    cg::StrokeMask made;
    made.key = key;
    made.mask.reset(cairo_image_surface_create(CAIRO_FORMAT_A8, reach.width(), reach.height()));
    cairo_surface_set_device_scale(made.mask.get(), f.sx, f.sy);
    {
      const CairoContext cr(cairo_create(made.mask.get()));
      cairo_matrix_t m = item.ctm;
      m.x0 -= reach.x0 / f.sx;
      m.y0 -= reach.y0 / f.sy;
      cairo_set_matrix(cr.get(), &m);
      const double* p = list.paths.points.data() + item.point_begin;
      for (std::uint32_t i = item.step_begin; i < item.step_end; ++i) {
        switch (list.paths.steps[i].op) {
          case cg::PathRecord::Op::kMove: cairo_move_to(cr.get(), p[0], p[1]); p += 2; break;
          case cg::PathRecord::Op::kLine: cairo_line_to(cr.get(), p[0], p[1]); p += 2; break;
          default: cairo_close_path(cr.get()); break;
        }
      }
      cairo_set_source_rgb(cr.get(), 0, 0, 0);
      cairo_set_line_width(cr.get(), item.line_width);
      cairo_stroke(cr.get());
      if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) return false;
    }
    cairo_surface_flush(made.mask.get());
    // Most of the reach has no coverage; only the rest is composited.
    const unsigned char* a = cairo_image_surface_get_data(made.mask.get());
    const int a_stride = cairo_image_surface_get_stride(made.mask.get());
    made.ink = {reach.width(), reach.height(), 0, 0};
    for (int y = 0; y < reach.height(); ++y) {
      for (int x = 0; x < reach.width(); ++x) {
        if (!a[std::ptrdiff_t(y) * a_stride + x]) continue;
        made.ink = made.ink.unite({x, y, x + 1, y + 1});
      }
    }
    f.stroke_masks.push_back(std::move(made));
    found = &f.stroke_masks.back();
  }
  const std::uint32_t src = PixelFor(item.stroke);
  cairo_surface_flush(target);
  const unsigned char* mask = cairo_image_surface_get_data(found->mask.get());
  const int mask_stride = cairo_image_surface_get_stride(found->mask.get());
  unsigned char* data = cairo_image_surface_get_data(target);
  const int stride = cairo_image_surface_get_stride(target);
  const cg::PixelBox& ink = found->ink;
  for (int y = ink.y0; y < ink.y1; ++y) {
    const unsigned char* a = mask + std::ptrdiff_t(y) * mask_stride;
    auto* row = reinterpret_cast<std::uint32_t*>(data + std::ptrdiff_t(reach.y0 + y) * stride) + reach.x0;
    for (int x = ink.x0; x < ink.x1; ++x) {
      if (a[x] == 255) {
        row[x] = src;
      } else if (a[x]) {
        row[x] = Lerp(src, a[x], row[x]);
      }
    }
  }
  cairo_surface_mark_dirty(target);
  return true;
}

// Draws `item` of `list` again on `cr` (over `target`, a surface like the
// context's) within `boxes`: an opaque box fill by writing its pixels when
// `writable`, any box fill by filling what it shares with them, anything
// else whole under its own clips.
void Replay(CGContext* c, cairo_t* cr, cairo_surface_t* target, bool writable,
            const cg::DisplayList& list, const cg::Item& item,
            const std::vector<cg::PixelBox>& boxes) {
  cg::Frames& f = c->frames;
  if (writable && item.pixel_fill && item.fill.a == 1 && item.blend == kCGBlendModeNormal) {
    // The one shortcut: what Cairo's fill of an opaque colour over boxes
    // of whole pixels ends in, without its compositor.
    cairo_surface_flush(target);
    const std::uint32_t pixel = PixelFor(item.fill);
    for (const cg::PixelBox& b : boxes) {
      const cg::PixelBox part = b.intersect(item.bounds);
      if (!part.empty()) WritePixels(target, part, pixel);
    }
    cairo_surface_mark_dirty(target);
    return;
  }
  if (writable && PaintStrokeFromMask(c->frames, target, list, item)) return;
  cairo_save(cr);
  if (item.pixel_fill) {
    // Its pixels are its bounds: filling them where damaged gives the
    // bytes of the fill under its clips (clip_ground_test.cpp).
    cairo_identity_matrix(cr);
    cairo_scale(cr, 1 / f.sx, 1 / f.sy);
    for (const cg::PixelBox& b : boxes) {
      const cg::PixelBox part = b.intersect(item.bounds);
      if (!part.empty()) cairo_rectangle(cr, part.x0, part.y0, part.width(), part.height());
    }
    cairo_set_operator(cr, cg::OperatorFor(item.blend));
    cg::SetSource(cr, item.fill);
    cairo_fill(cr);
  } else {
    // Drawn whole, under the clips it was drawn under, unless they clip
    // nothing away.
    if (!item.within_clip) ApplyClip(cr, list, item.clip);
    cg::BuildPath(cr, list.paths, item.step_begin, item.step_end, item.point_begin);
    cairo_set_matrix(cr, &item.ctm);
    cg::DrawItem(cr, item, c->surface.get(), c->width, c->height);
  }
  cairo_restore(cr);
}

// Whether any tile of `t` (a range of tiles) is flagged in `flags`.
bool AnyFlagged(const cg::Frames& f, const std::vector<std::uint8_t>& flags, const cg::PixelBox& t) {
  for (int y = t.y0; y < t.y1; ++y) {
    const std::uint8_t* row = flags.data() + std::ptrdiff_t(y) * f.tiles_x;
    if (std::memchr(row + t.x0, 1, std::size_t(t.x1 - t.x0))) return true;
  }
  return false;
}

// Flags the tiles of `t` in `flags` and returns how many were not yet.
std::size_t FlagTiles(cg::Frames& f, std::vector<std::uint8_t>& flags, const cg::PixelBox& t) {
  std::size_t added = 0;
  for (int y = t.y0; y < t.y1; ++y) {
    std::uint8_t* row = flags.data() + std::ptrdiff_t(y) * f.tiles_x;
    for (int x = t.x0; x < t.x1; ++x) {
      added += !row[x];
      row[x] = 1;
    }
  }
  return added;
}

// Widens the tiles flagged in `f.stale` (`flagged` of them) so that each
// item of the frame met by them that is not a pixel fill lies inside them
// whole, until no item adds a tile: such an item is then drawn whole in
// place, with no clip of the damage, since Cairo's pixels for a shape cut
// by a clip may differ a little from its pixels uncut. Pixel fills are
// exact under any clip of whole pixels and widen nothing. The widened
// tiles join the damage.
void WidenToWholeItems(cg::Frames& f, std::size_t flagged) {
  const std::vector<cg::Item>& items = f.now.items;
  const std::size_t all = f.stale.size();
  // The tiles around all those flagged: most items lie outside it.
  cg::PixelBox around{f.tiles_x, f.tiles_y, 0, 0};
  for (int y = 0; y < f.tiles_y; ++y) {
    const std::uint8_t* row = f.stale.data() + std::ptrdiff_t(y) * f.tiles_x;
    const void* first = std::memchr(row, 1, std::size_t(f.tiles_x));
    if (!first) continue;
    int last = f.tiles_x - 1;
    while (!row[last]) --last;
    around = around.unite({int(static_cast<const std::uint8_t*>(first) - row), y, last + 1, y + 1});
  }
  // Each pass takes in the items that meet the flags, until one adds no
  // tile; an item taken in stays inside, as the flags only grow.
  bool grown = !gFaults.unwidened;
  while (grown && flagged < all) {
    grown = false;
    const cg::PixelBox near{around.x0 * kTile, around.y0 * kTile, around.x1 * kTile,
                            around.y1 * kTile};
    for (const cg::Item& item : items) {
      if (item.pixel_fill || item.bounds.intersect(near).empty()) continue;
      const cg::PixelBox t = TilesMeeting(f, item.bounds);
      if (!AnyFlagged(f, f.stale, t)) continue;
      if (const std::size_t added = FlagTiles(f, f.stale, t)) {
        flagged += added;
        grown = true;
        around = around.unite(t);
      }
    }
  }
  const std::size_t w = std::size_t(f.tiles_x);
  for (std::size_t at = 0; at < all; at += w) {
    if (!std::memchr(&f.stale[at], 1, w)) continue;
    for (std::size_t i = at; i < at + w; ++i) f.damaged[i] |= f.stale[i];
  }
}

// Draws the tiles of `boxes` again in place from the frame's list: they
// are cleared to the window's white and the items meeting them replayed in
// order. The damage holds every item that is not a pixel fill whole
// (WidenToWholeItems), so what such an item draws stays within it.
void RedrawTiles(CGContext* c, const std::vector<cg::PixelBox>& boxes) {
  cg::Frames& f = c->frames;
  cairo_surface_t* target = c->surface.get();
  const CairoContext cr(cairo_create(target));
  // The window's background under every frame.
  cairo_save(cr.get());
  ClipToBoxes(cr.get(), boxes, f.sx, f.sy);
  cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgb(cr.get(), 1, 1, 1);
  cairo_paint(cr.get());
  cairo_restore(cr.get());
  cg::PixelBox around = boxes[0];
  for (const cg::PixelBox& b : boxes) around = around.unite(b);
  const bool writable = cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE &&
                        cairo_image_surface_get_format(target) == CAIRO_FORMAT_ARGB32 &&
                        f.ox == 0 && f.oy == 0;
  for (const cg::Item& item : f.now.items) {
    if (item.bounds.intersect(around).empty() || !Meets(boxes, item.bounds)) continue;
    Replay(c, cr.get(), target, writable, f.now, item, boxes);
  }
}

}  // namespace

void cg::EndFrame(CGContext* c) {
  Frames& f = c->frames;
  if (!f.recording) return;
  // A path still being built is Cairo's from here on.
  PathToCairo(c);
  f.recording = false;
  if (const std::size_t flagged = FlagRedrawnTiles(f)) {
    WidenToWholeItems(f, flagged);
    std::vector<PixelBox> boxes;
    FlaggedBoxes(f.stale, f.tiles_x, f.tiles_y, f.bounds, boxes);
    RedrawTiles(c, boxes);
    for (const PixelBox& b : boxes) AddDamage(f, b);
    std::fill(f.stale.begin(), f.stale.end(), 0);
  }
  std::swap(f.now, f.last);
  f.now.clear();
}

void cg::TakeDamage(CGContext* c, PixelRegion& out) {
  out.clear();
  EndFrame(c);
  Frames& f = c->frames;
  if (!f.any_damage) return;
  std::vector<PixelBox> boxes;
  FlaggedBoxes(f.damaged, f.tiles_x, f.tiles_y, f.bounds, boxes);
  for (const PixelBox& b : boxes) {
    const PixelBox d = b.intersect(f.damage_box);
    if (!d.empty()) out.push_back({d.x0, d.y0, d.width(), d.height()});
  }
  std::fill(f.damaged.begin(), f.damaged.end(), 0);
  f.any_damage = false;
  f.damage_box = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
}
