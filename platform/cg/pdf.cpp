#include "cg/cg_pdf.h"
#include "cg/ref_counted.h"

struct CGPDFDocument : cg::RefCounted {};
struct CGPDFPage {};

CGPDFDocumentRef CGPDFDocumentCreateWithProvider(CGDataProviderRef) { return nullptr; }

CGPDFDocumentRef CGPDFDocumentRetain(CGPDFDocumentRef document) {
  if (document) document->retain();
  return document;
}

void CGPDFDocumentRelease(CGPDFDocumentRef document) {
  if (document) document->release();
}

std::size_t CGPDFDocumentGetNumberOfPages(CGPDFDocumentRef) { return 0; }
CGPDFPageRef CGPDFDocumentGetPage(CGPDFDocumentRef, std::size_t) { return nullptr; }
std::size_t CGPDFPageGetPageNumber(CGPDFPageRef) { return 0; }
CGRect CGPDFPageGetBoxRect(CGPDFPageRef, CGPDFBox) { return CGRectZero; }
void CGContextDrawPDFPage(CGContextRef, CGPDFPageRef) {}
