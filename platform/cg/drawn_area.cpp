// Which pixels a context's drawing may have changed: the box its owner
// presents again, so a window that redraws a small part of itself shows
// (and compares) only that part. Direct writes count their own box
// (surface_pixels.cpp); everything painted through Cairo counts here.
#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "cg/cg_cairo_context.h"
#include "cg/context_internal.h"
#include "cg/drawn_area_internal.h"
#include "cg/graphics_state_internal.h"
#include "cg/tile_mask_internal.h"

namespace {

// Every pixel of the surface of `c`.
cg::PixelBox SurfaceBounds(const CGContext* c) {
  cairo_surface_t* s = c->surface.get();
  if (cairo_surface_get_type(s) == CAIRO_SURFACE_TYPE_IMAGE) {
    return {0, 0, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)};
  }
  double sx = 1, sy = 1;
  cairo_surface_get_device_scale(s, &sx, &sy);
  return {0, 0, static_cast<int>(std::ceil(c->width * sx)), static_cast<int>(std::ceil(c->height * sy))};
}

// The device pixels' box, in doubles, around the user-space box [x0, x1) ×
// [y0, y1) under the current transform. Cairo's transform leaves out the
// surface's device scale, which is applied here.
struct DeviceBox {
  double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
};

DeviceBox DeviceBoxOf(CGContext* c, double x0, double y0, double x1, double y1) {
  cairo_t* cr = c->cr.get();
  double sx = 1, sy = 1;
  cairo_surface_get_device_scale(c->surface.get(), &sx, &sy);
  DeviceBox d;
  for (double ux : {x0, x1}) {
    for (double uy : {y0, y1}) {
      double x = ux, y = uy;
      cairo_user_to_device(cr, &x, &y);
      d.left = std::min(d.left, x * sx);
      d.right = std::max(d.right, x * sx);
      d.top = std::min(d.top, y * sy);
      d.bottom = std::max(d.bottom, y * sy);
    }
  }
  return d;
}

// The device box around a clip that is no box.
cg::PixelBox ClipExtents(CGContext* c, const cg::PixelBox& bounds) {
  double ux0, uy0, ux1, uy1;
  cairo_clip_extents(c->cr.get(), &ux0, &uy0, &ux1, &uy1);
  const DeviceBox d = DeviceBoxOf(c, ux0, uy0, ux1, uy1);
  auto within = [](double v, int limit) {
    return !(v > 0) ? 0 : v >= limit ? limit : static_cast<int>(v);
  };
  return {within(std::floor(d.left), bounds.x1), within(std::floor(d.top), bounds.y1),
          within(std::ceil(d.right), bounds.x1), within(std::ceil(d.bottom), bounds.y1)};
}

}  // namespace

cg::PixelBox cg::UserBoxReach(CGContext* c, double x0, double y0, double x1, double y1,
                              int margin) {
  const DeviceBox d = DeviceBoxOf(c, x0, y0, x1, y1);
  // Far outside any surface, or not a number: all of it.
  constexpr double kFar = 1 << 24;
  if (!(d.left > -kFar && d.top > -kFar && d.right < kFar && d.bottom < kFar)) {
    return {INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2};
  }
  return {static_cast<int>(std::floor(d.left)) - margin,
          static_cast<int>(std::floor(d.top)) - margin,
          static_cast<int>(std::ceil(d.right)) + margin,
          static_cast<int>(std::ceil(d.bottom)) + margin};
}

void cg::NoteDrawn(CGContext* c, const PixelBox* reach) {
  const PixelBox bounds = SurfaceBounds(c);
  const GState& st = c->state;
  if (st.clip_is_box) {
    PixelBox box = bounds.intersect({st.clip_x0, st.clip_y0, st.clip_x1, st.clip_y1});
    if (reach) box = box.intersect(*reach);
    c->drawn.add(box);
  } else {
    PixelBox box = ClipExtents(c, bounds);
    if (reach) box = box.intersect(*reach);
    c->drawn.add(box);
  }
}

CGCairoPixelBox CGCairoContextTakeDrawnBox(CGContextRef c) {
  if (!c) return {};
  const cg::DrawnBox& d = c->drawn;
  const CGCairoPixelBox box = d.x1 <= d.x0 || d.y1 <= d.y0
      ? CGCairoPixelBox{}
      : CGCairoPixelBox{d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0};
  const cg::PixelBox bounds = d.tiles.bounds();
  c->drawn.reset(bounds);
  return box;
}

void CGCairoContextTakeDrawnRegion(CGContextRef c, std::vector<CGCairoPixelBox>& out) {
  out.clear();
  if (!c) return;
  const cg::DrawnBox& d = c->drawn;
  const cg::TileMask& tiles = d.tiles;
  const cg::PixelBox bounds = tiles.bounds();
  const cg::PixelBox box{d.x0, d.y0, d.x1, d.y1};
  if (!box.empty()) {
    // Every tile met, within the box around what was drawn (a tile is
    // bigger than a pixel drawn in it); a run that goes on in the next row
    // of tiles over the same columns grows the box it started.
    const cg::PixelBox met = tiles.tiles_meeting(box);
    std::vector<std::size_t> open, still_open;  // indices into `out`, of the row above
    constexpr int kSize = cg::TileMask::kSize;
    for (int y = met.y0; y < met.y1; ++y) {
      still_open.clear();
      tiles.for_each_run(y, met.x0, met.x1, true, [&](int x0, int x1) {
        const cg::PixelBox run =
            cg::PixelBox{x0 * kSize, y * kSize, x1 * kSize, (y + 1) * kSize}.intersect(box).intersect(bounds);
        for (std::size_t i : open) {
          CGCairoPixelBox& above = out[i];
          if (above.x == run.x0 && above.width == run.width() && above.y + above.height == run.y0) {
            above.height += run.height();
            still_open.push_back(i);
            return;
          }
        }
        out.push_back({run.x0, run.y0, run.width(), run.height()});
        still_open.push_back(out.size() - 1);
      });
      open.swap(still_open);
    }
  }
  c->drawn.reset(bounds);
}
