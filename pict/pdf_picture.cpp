#include "pict/picture_record_internal.h"
#include "pict/pictures.h"

PicHandle LoadPDFPictureResource(const std::string& name) {
  Home();
  return LoadPDFPicture(name);
}

PicHandle LoadPDFPicture(const std::string& path) {
  std::string problem;
  ByteArray bytes = ReadDataFile(path, &problem);
  if (!problem.empty()) return pict::NoPicture(path, problem);
  if (bytes.empty()) return pict::NoPicture(path, "not a PDF document (an empty file)");

  Ref<NSMutableData> data = adopt(CFDataCreateMutable(kCFAllocatorDefault, 0));
  CFDataAppendBytes(data.get(), bytes.data(), static_cast<CFIndex>(bytes.size()));
  const cg::DataProviderHandle provider(CGDataProviderCreateWithCFData(data.get()));
  // The document keeps what it reads from; the provider is only the way in.
  cg::PDFDocumentHandle document(CGPDFDocumentCreateWithProvider(provider.get()));

  // A document without a first page is no picture: its bounds would be
  // made up, and drawing it has nothing to draw.
  // A document that could not be read for want of the PDF module says so;
  // only one the module turned down is not a PDF document.
  if (!document) {
    const std::string reason = cg::ProviderProblem(provider.get());
    return pict::NoPicture(path, reason.empty() ? "not a PDF document" : reason);
  }
  CGPDFPageRef page = CGPDFDocumentGetPage(document.get(), 1);
  if (!page) return pict::NoPicture(path, "a PDF document without pages");

  PicHandle pic = pict::NewEmptyPicture();
  pic->bounds = CGRectToRect(CGPDFPageGetBoxRect(page, kCGPDFMediaBox));
  pic->pdfDocument = std::move(document);
  pic->pdfData = std::move(data);
  return pic;
}
