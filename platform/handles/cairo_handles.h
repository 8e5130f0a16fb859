// The Cairo (and pixman) handles the platform layer owns, each given back with Cairo's own
// destroy routine (which drops one reference of the counted ones).
#pragma once

#include <cairo.h>
#include <pixman.h>

#include "handles/handle.h"

using CairoSurface = Handle<cairo_surface_t, cairo_surface_destroy>;
using CairoContext = Handle<cairo_t, cairo_destroy>;
using CairoPattern = Handle<cairo_pattern_t, cairo_pattern_destroy>;
using CairoPath = Handle<cairo_path_t, cairo_path_destroy>;
using CairoScaledFont = Handle<cairo_scaled_font_t, cairo_scaled_font_destroy>;
using CairoGlyphs = Handle<cairo_glyph_t, cairo_glyph_free>;
using CairoRectangleList = Handle<cairo_rectangle_list_t, cairo_rectangle_list_destroy>;
// pixman, under Cairo, for the composites the context makes itself.
using PixmanImage = Handle<pixman_image_t, pixman_image_unref>;
