/// @file
/// PDF documents, their pages and boxes, and drawing a page.
#pragma once

#include <cstddef>
#include <cstdint>

#include "api/api.h"
#include "cg/cg_context.h"
#include "cg/cg_data_provider.h"

struct CGPDFDocument;
struct CGPDFPage;
/// A PDF document, counted; opaque outside this library.
using CGPDFDocumentRef = CGPDFDocument*;
/// A page of a PDF document; owned by its document.
using CGPDFPageRef = CGPDFPage*;

/// One of a page's boxes.
using CGPDFBox = std::int32_t;
constexpr CGPDFBox kCGPDFMediaBox = 0;  ///< The page's paper.
constexpr CGPDFBox kCGPDFCropBox = 1;   ///< What is shown of it.
constexpr CGPDFBox kCGPDFBleedBox = 2;  ///< Where printing is clipped.
constexpr CGPDFBox kCGPDFTrimBox = 3;   ///< The finished page.
constexpr CGPDFBox kCGPDFArtBox = 4;    ///< The meaningful content.

/// A document over the provider's bytes, or none when they are not a PDF
/// document (or one that needs a password). The document keeps the bytes it
/// needs. The caller releases it. PDF support is loaded with the first
/// document; when it cannot be, the result is none, cg::ProviderProblem says
/// why, and one line goes to standard error once per process,
/// "cg: PDF documents cannot be read: " followed by the reason. The reader's
/// own reports of a damaged file go to standard error too, each line
/// starting "pdf: ".
CAROMBLE_API CGPDFDocumentRef CGPDFDocumentCreateWithProvider(CGDataProviderRef provider);
/// Takes one more reference to `document` and returns it; null is passed
/// through.
CAROMBLE_API CGPDFDocumentRef CGPDFDocumentRetain(CGPDFDocumentRef document);
/// Gives back one reference to `document`; null is ignored.
CAROMBLE_API void CGPDFDocumentRelease(CGPDFDocumentRef document);
/// The number of pages; 0 for none.
CAROMBLE_API std::size_t CGPDFDocumentGetNumberOfPages(CGPDFDocumentRef document);
/// Page `pageNumber`, counted from 1, or none. The page belongs to the
/// document and lives as long as it.
CAROMBLE_API CGPDFPageRef CGPDFDocumentGetPage(CGPDFDocumentRef document,
                                               std::size_t pageNumber);

/// The page's number, counted from 1; 0 for none.
CAROMBLE_API std::size_t CGPDFPageGetPageNumber(CGPDFPageRef page);
/// The box in PDF points, in the page's default user space. A missing crop
/// box is the media box; missing bleed, trim and art boxes are the crop box.
/// CGRectZero for none or an unknown box.
CAROMBLE_API CGRect CGPDFPageGetBoxRect(CGPDFPageRef page, CGPDFBox box);

/// Draws the page in its default user space: one user-space unit per PDF
/// point, PDF coordinates as they are (y up), clipped to the crop box.
CAROMBLE_API void CGContextDrawPDFPage(CGContextRef c, CGPDFPageRef page);
