// The display list: what a window's context draws in a frame, kept as
// items instead of pixels, so that the next frame redraws only what
// differs.
//
// Inside a frame (CGCairoContextBeginFrame to CGCairoContextTakeDamage) a
// context that is its surface's sole writer records each painting
// operation as an item: its kind, the paint state it needs, its clip, its
// geometry (path steps with their transforms, a glyph run with its scaled
// font, an image with its matrix) and the device pixels it can touch. At
// the end of the frame its items are matched in order with the last
// frame's: the 8 × 8 tiles of the surface met by an item that has no equal
// in the same place of the order (drawn anew, changed, or gone), and those
// that immediate drawing has made stale, are the damage. A tile met by
// matched items only meets the same items in the same order as before, so
// its pixels are as they were. The damaged tiles
// are cleared to the window's white and the items meeting them replayed in
// order, in place, through the same Cairo calls as immediate drawing.
// Fills of boxes on whole pixels within clips of such boxes (most of a
// frame: backgrounds, cells) are filled only where damaged, since Cairo
// gives them the same pixels under any clip of whole pixels
// (tests/cg/clip_ground_test.cpp), the opaque ones by writing their
// pixels; everything else is drawn whole under its own clip, as Cairo's
// pixels for a shape cut by a clip may differ a little. For that, the
// damage is first widened to hold whole every such item it meets, until
// no item adds to it, so what they draw stays within the damage. So the
// surface ends up as a full redraw of the frame would leave it, byte for
// byte.
//
// Anything else draws at once (outside a frame, a context that is not a
// sole writer); its items' pixels join the damage and make their tiles
// stale, so the next frame draws them again from its list.
#pragma once

#include <cairo.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "cg/cg_handles.h"
#include "cg/graphics_state_internal.h"
#include "cg/path_record_internal.h"
#include "cg/pixel_box_internal.h"
#include "handles/cairo_handles.h"
#include "handles/pixel_region.h"

struct CGContext;

namespace cg {

enum class ItemKind : std::uint8_t { kFill, kEvenOddFill, kStroke, kText, kImage, kPage };

// A clip of the frame: the current path clipped to, within its parent's.
struct ClipNode {
  int parent = -1;  // into DisplayList::clips, -1 for none
  std::uint32_t step_begin = 0, step_end = 0, point_begin = 0;  // into DisplayList::paths
  PixelBox bounds;       // every pixel it lets through, within its parent's
  bool pixel_box = false;  // it is `bounds` exactly: a box on whole pixels
  bool all_pixel_boxes = false;  // so are all its parents: it is `bounds` exactly
  std::uint64_t hash = 0;
};

// What only text, images and PDF pages need of an item, kept apart so that
// the frame's many fills stay small.
struct ItemContent {
  CairoScaledFont font;  // text
  std::vector<cairo_glyph_t> glyphs;
  ImageHandle image;     // an image, drawn through a pattern
  cairo_matrix_t to_image{};
  bool interpolate = true;
  std::function<void(cairo_t*)> page;  // a PDF page's drawing
  const void* page_key = nullptr;
  PDFDocumentHandle document;          // keeps the page alive
};

// One painting operation and all it needs to paint again.
struct Item {
  ItemKind kind = ItemKind::kFill;
  CGBlendMode blend = kCGBlendModeNormal;
  CGTextDrawingMode text_mode = kCGTextFill;
  Rgba fill, stroke;
  CGFloat line_width = 1;
  Shadow shadow;
  cairo_matrix_t ctm{};
  int clip = -1;
  std::uint32_t step_begin = 0, step_end = 0, point_begin = 0;  // the path, into `paths`
  PixelBox bounds;  // the device pixels it can touch
  // Of all its pixels depend on but its bounds: two items are taken as
  // equal when both agree.
  std::uint64_t hash = 0;
  // A fill of a box on whole pixels, without a shadow, within clips of
  // whole pixels: it fills `bounds`, exactly.
  bool pixel_fill = false;
  // Its clips are boxes of whole pixels holding all it can touch: they
  // clip nothing away.
  bool within_clip = false;
  // Made by RecordBoxFill: its hash is taken over its box fill's inputs
  // only, its corners in user space are `box`, and its path is one box
  // step, or none when it is a pixel fill, whose replay needs no path.
  bool box_record = false;
  double box[4] = {0, 0, 0, 0};
  std::unique_ptr<ItemContent> content;

  // Each member from its initialiser above, and no more: a frame makes
  // hundreds of items.
  Item() {}
  Item(Item&&) = default;
  Item& operator=(Item&&) = default;

  ItemContent& more() {
    if (!content) content = std::make_unique<ItemContent>();
    return *content;
  }
};

struct DisplayList {
  std::vector<Item> items;
  std::vector<ClipNode> clips;
  PathRecord paths;
  void clear() {
    items.clear();
    clips.clear();
    paths.clear();
  }
};

// The coverage of a stroke as Cairo makes it, kept to be composited again
// wherever the same stroke comes shifted by whole device pixels.
struct StrokeMask {
  std::vector<double> key;  // the stroke's shape relative to its reach
  CairoSurface mask;        // A8, the size of its reach
  PixelBox ink;             // the pixels with coverage, within the mask
};

// A context's frames: the list being recorded, the last frame's, the tiles
// to draw again and to present, and the stroke masks kept for replays.
struct Frames {
  static constexpr int kTile = 8;
  bool recording = false;
  DisplayList now, last;
  // The item of `last` after the one the last box fill recorded was found
  // equal to: where the next box fill looks for its equal first.
  std::size_t last_cursor = 0;
  // Drawn at once since the last frame, and at the end of a frame also
  // met by the items that differ from the last frame's.
  std::vector<std::uint8_t> stale;
  std::vector<std::uint8_t> damaged;  // changed since the owner last took the damage
  bool any_damage = false;
  // The box around all the damage: drawing at once often meets a tile in
  // part only, and the damage is no bigger than what was drawn.
  PixelBox damage_box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  int tiles_x = 0, tiles_y = 0;
  PixelBox bounds;  // the surface's pixels
  double sx = 1, sy = 1, ox = 0, oy = 0;  // its device scale and offset
  std::vector<StrokeMask> stroke_masks;
};

// The pixels of a decoded image (premultiplied ARGB32).
cairo_surface_t* ImageSurface(const CGImage* image);

// Starts again on a surface of `bounds`: no lists, nothing damaged.
void ResetFrames(CGContext* c, const PixelBox& bounds);

// The item's paint state, transform and clip from the context; its
// geometry is the caller's.
Item ItemFor(CGContext* c, ItemKind kind);
// Paints `item`: recorded when a frame is being recorded, otherwise drawn
// at once on the context's own cairo_t, whose current path is the item's.
// `reach` is every device pixel its drawing can touch, before its shadow
// and clip. The current path is empty afterwards.
void Submit(CGContext* c, Item&& item, const PixelBox& reach);
// Records the fill of the platform's rectangle between two corners while a
// frame is recorded, when the current path is empty, there is no shadow
// and the transform has no turn: what CGContextFillRect then amounts to,
// without building a path to measure. False when the fill must go the
// general way.
bool RecordBoxFill(CGContext* c, double x0, double y0, double x1, double y1);
// Clips to the current path, recording the clip in a frame.
void ClipToPath(CGContext* c);

// The device pixels the user-space box [x0, x1) × [y0, y1) covers under
// the current transform, widened by `margin` pixels.
PixelBox UserBoxReach(CGContext* c, double x0, double y0, double x1, double y1, int margin);
// The device pixels painting the current path by `kind` can touch.
PixelBox PathReach(CGContext* c, ItemKind kind);

// Starts recording a frame.
void StartFrame(CGContext* c);
// Ends a frame being recorded: finds the damaged tiles and replays them.
void EndFrame(CGContext* c);
// The damage since the last call, as boxes on the tiles, and none from
// here.
void TakeDamage(CGContext* c, PixelRegion& out);

// The bytes the frames of `c` keep beside its surface: both lists, their
// paths, the tile flags and the stroke masks.
std::size_t KeptBytes(const CGContext* c);

// Test hooks that break the list on purpose, so that the tests can show
// they would see it: every item's pixels taken one pixel short on the
// right, immediate drawing not making its tiles stale, an item with no
// equal in the last frame not making its tiles stale, or the damage not
// widened to hold whole the items drawn whole that cross its edge.
struct DisplayListFaults {
  bool bounds_short = false;
  bool stale_unmarked = false;
  bool changed_unmarked = false;
  bool unwidened = false;
};
DisplayListFaults& Faults();

}  // namespace cg
