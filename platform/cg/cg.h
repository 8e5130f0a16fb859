/// @file
/// Everything of the 2D context in one include.
#pragma once

#include "cg/cg_cairo_context.h"
#include "cg/cg_color.h"
#include "cg/cg_context.h"
#include "cg/cg_data_provider.h"
#include "cg/cg_font.h"
#include "cg/cg_geometry.h"
#include "cg/cg_image.h"
#include "cg/cg_path.h"
#include "cg/cg_pdf.h"
#include "cg/ns_graphics_context.h"
