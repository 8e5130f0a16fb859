/// @file
/// Owning handles of the 2D context's objects. Outside this library they are
/// opaque and counted through their Retain/Release routines, so a handle holds
/// one reference (from a Create routine, or from the Retain routine for one
/// someone else holds) and gives it back with the Release routine.
#pragma once

#include "cg/cg_color.h"
#include "cg/cg_context.h"
#include "cg/cg_data_provider.h"
#include "cg/cg_image.h"
#include "cg/cg_pdf.h"
#include "handles/handle.h"

namespace cg {

/// Holds one reference to a graphics context.
using ContextHandle = Handle<CGContext, CGContextRelease>;
/// Holds one reference to a colour.
using ColorHandle = Handle<CGColor, CGColorRelease>;
/// Holds one reference to a colour space.
using ColorSpaceHandle = Handle<CGColorSpace, CGColorSpaceRelease>;
/// Holds one reference to a data provider.
using DataProviderHandle = Handle<CGDataProvider, CGDataProviderRelease>;
/// Holds one reference to an image.
using ImageHandle = Handle<CGImage, CGImageRelease>;
/// Holds one reference to a PDF document.
using PDFDocumentHandle = Handle<CGPDFDocument, CGPDFDocumentRelease>;

}  // namespace cg
