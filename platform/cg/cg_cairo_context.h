/// @file
/// Making a context over a Cairo surface: what the window system does for
/// each window's backing surface, and what tests do over an image surface.
#pragma once

#include <cairo.h>

#include <vector>

#include "api/api.h"
#include "cg/cg_context.h"
#include "handles/pixel_region.h"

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
/// (a window's backing surface), or takes that back. Only then are frames
/// recorded.
CAROMBLE_API void CGCairoContextSetSoleWriter(CGContextRef c, bool sole);

/// A frame starts: until CGCairoContextTakeDamage, a sole writer records
/// what is drawn through it instead of drawing (the state is fresh, as
/// after CGCairoContextResetState). Taking the damage then draws again only
/// the 8 × 8 tiles whose drawing differs from the last frame's, over the
/// window's white, and the surface holds what drawing the whole frame over
/// white would leave. Other contexts, and drawing outside a frame, draw at
/// once.
CAROMBLE_API void CGCairoContextBeginFrame(CGContextRef c);

/// Ends a frame being recorded, and gives the surface pixels that may have
/// changed since the last call, as boxes on the tiles (rows of tiles merged
/// where they run on over the same columns), within the surface: `out` is
/// replaced by them, and the count starts again. A new surface starts with
/// none (its owner knows it is new). The owner presents only these.
CAROMBLE_API void CGCairoContextTakeDamage(CGContextRef c, PixelRegion& out);

/// The surface drawn into (not a new reference), or null.
CAROMBLE_API cairo_surface_t* CGCairoContextGetSurface(CGContextRef c);
/// Whether the context's user space is flipped (origin top left, y down).
CAROMBLE_API bool CGCairoContextIsFlipped(CGContextRef c);
