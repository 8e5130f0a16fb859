// PDF documents, their pages and boxes, and drawing a page.
#pragma once

#include <cstddef>
#include <cstdint>

#include "cg/cg_context.h"
#include "cg/cg_data_provider.h"

struct CGPDFDocument;
struct CGPDFPage;
using CGPDFDocumentRef = CGPDFDocument*;
using CGPDFPageRef = CGPDFPage*;

using CGPDFBox = std::int32_t;
constexpr CGPDFBox kCGPDFMediaBox = 0;
constexpr CGPDFBox kCGPDFCropBox = 1;
constexpr CGPDFBox kCGPDFBleedBox = 2;
constexpr CGPDFBox kCGPDFTrimBox = 3;
constexpr CGPDFBox kCGPDFArtBox = 4;

// A document over the provider's bytes, or none when they are not a PDF
// document (or one that needs a password). The document keeps the bytes it
// needs. The caller releases it.
CGPDFDocumentRef CGPDFDocumentCreateWithProvider(CGDataProviderRef provider);
CGPDFDocumentRef CGPDFDocumentRetain(CGPDFDocumentRef document);
void CGPDFDocumentRelease(CGPDFDocumentRef document);
std::size_t CGPDFDocumentGetNumberOfPages(CGPDFDocumentRef document);
// Page `pageNumber`, counted from 1, or none. The page belongs to the
// document and lives as long as it.
CGPDFPageRef CGPDFDocumentGetPage(CGPDFDocumentRef document, std::size_t pageNumber);

std::size_t CGPDFPageGetPageNumber(CGPDFPageRef page);
// The box in PDF points, in the page's default user space. A missing crop
// box is the media box; missing bleed, trim and art boxes are the crop box.
// CGRectZero for none or an unknown box.
CGRect CGPDFPageGetBoxRect(CGPDFPageRef page, CGPDFBox box);

// Draws the page in its default user space: one user-space unit per PDF
// point, PDF coordinates as they are (y up), clipped to the crop box.
void CGContextDrawPDFPage(CGContextRef c, CGPDFPageRef page);
