/// @file
/// Making a context over a Cairo surface: what the window system does for
/// each window's backing surface, and what tests do over an image surface.
#pragma once

#include <cairo.h>

#include <vector>

#include "api/api.h"
#include "cg/cg_context.h"

/// A new context drawing into `surface`, whose user space covers
/// `width_pts` × `height_pts` points: unflipped, origin at the bottom left and
/// y up; flipped, origin at the top left and y down. The surface's device
/// scale (cairo_surface_set_device_scale) turns points into pixels, so a
/// HiDPI surface draws sharply. The context keeps a reference to the surface.
/// The caller releases the context.
CAROMBLE_API CGContextRef CGCairoContextCreate(cairo_surface_t* surface, CGFloat width_pts,
                                               CGFloat height_pts, bool flipped);

/// Gives the context a fresh graphics state for a new redraw: the state stack
/// emptied, the identity transform over the (possibly new) base mapping, black
/// fill and stroke, width 1, normal blend, no clip, no shadow, the identity
/// text matrix, no font, an empty path.
CAROMBLE_API void CGCairoContextResetState(CGContextRef c, bool flipped);

/// The same, after the owner has changed the size of the user space (a
/// resized window's new backing surface keeps the context).
CAROMBLE_API void CGCairoContextSetSurface(CGContextRef c, cairo_surface_t* surface,
                                           CGFloat width_pts, CGFloat height_pts, bool flipped);

/// The owner promises that the surface is drawn only through this context
/// (a window's backing surface), or takes that back. While it holds, what
/// the context knows of the surface's pixels is kept from redraw to redraw,
/// so fills over pixels that already hold their colour are not written
/// again, nor counted as drawn.
CAROMBLE_API void CGCairoContextSetSoleWriter(CGContextRef c, bool sole);

/// The surface drawn into (not a new reference), or null.
CAROMBLE_API cairo_surface_t* CGCairoContextGetSurface(CGContextRef c);
/// Whether the context's user space is flipped (origin top left, y down).
CAROMBLE_API bool CGCairoContextIsFlipped(CGContextRef c);

/// A box of a surface's pixels, top-left origin; empty when its width is 0.
struct CGCairoPixelBox {
  int x = 0,       ///< Left column.
      y = 0,       ///< Top row.
      width = 0,   ///< Columns.
      height = 0;  ///< Rows.
};

/// The box of surface pixels the context may have changed since the last
/// call, and a new count from there. Every painting operation counts all
/// that its clip lets through; a new surface starts with an empty box (its
/// owner knows it is new). The owner presents only this part again.
CAROMBLE_API CGCairoPixelBox CGCairoContextTakeDrawnBox(CGContextRef c);
/// The same as boxes on the 8 × 8 tiles the drawing met (rows of tiles with
/// the same run merged), within the surface, so that changes far apart are
/// presented apart: `out` is replaced by them, and the count starts again.
CAROMBLE_API void CGCairoContextTakeDrawnRegion(CGContextRef c,
                                                std::vector<CGCairoPixelBox>& out);
