// Owning handles of the 2D context's objects. Outside this library they are
// opaque and counted through their Retain/Release routines, so a handle holds
// one reference (from a Create routine, or from the Retain routine for one
// someone else holds) and gives it back with the Release routine.
#pragma once

#include "cg/cg_color.h"
#include "cg/cg_context.h"
#include "cg/cg_data_provider.h"
#include "cg/cg_image.h"
#include "cg/cg_pdf.h"
#include "handles/handle.h"

namespace cg {

using ContextHandle = Handle<CGContext, CGContextRelease>;
using ColorHandle = Handle<CGColor, CGColorRelease>;
using ColorSpaceHandle = Handle<CGColorSpace, CGColorSpaceRelease>;
using DataProviderHandle = Handle<CGDataProvider, CGDataProviderRelease>;
using ImageHandle = Handle<CGImage, CGImageRelease>;
using PDFDocumentHandle = Handle<CGPDFDocument, CGPDFDocumentRelease>;

}  // namespace cg
