#include "pict/picture_record.h"
#include "pict/pictures.h"

PicHandle LoadPDFPictureResource(const std::string& name) {
  Home();
  return LoadPDFPicture(name);
}

PicHandle LoadPDFPicture(const std::string& path) {
  ByteArray bytes = ReadDataFile(path);
  if (bytes.empty()) return pict::NewEmptyPicture();

  CFMutableDataRef data = CFDataCreateMutable(kCFAllocatorDefault, 0);
  CFDataAppendBytes(data, bytes.data(), static_cast<CFIndex>(bytes.size()));
  CGDataProviderRef provider = CGDataProviderCreateWithCFData(data);
  CGPDFDocumentRef document = CGPDFDocumentCreateWithProvider(provider);
  // The document keeps what it reads from; the provider is ours to release.
  CGDataProviderRelease(provider);

  // A document without a first page is no picture: its bounds would be
  // made up, and drawing it has nothing to draw.
  CGPDFPageRef page = document ? CGPDFDocumentGetPage(document, 1) : nullptr;
  if (!page) {
    CGPDFDocumentRelease(document);
    CFRelease(data);
    return pict::NewEmptyPicture();
  }

  PicHandle pic = pict::NewEmptyPicture();
  pic->bounds = CGRectToRect(CGPDFPageGetBoxRect(page, kCGPDFMediaBox));
  pic->pdfDocument = document;
  pic->pdfData = data;
  return pic;
}
