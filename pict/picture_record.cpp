#include "pict/picture_record.h"

namespace pict {

PicHandle NewEmptyPicture() {
  PicHandle pic = new Picture{};
  SetRect(pic->bounds, 0, 0, 0, 0);
  return pic;
}

}  // namespace pict

void KillPicture(PicHandle pic) {
  if (!pic) return;
  CGImageRelease(pic->image);
  CGPDFDocumentRelease(pic->pdfDocument);
  // The document reads from the data, so the data goes after it.
  if (pic->pdfData) CFRelease(pic->pdfData);
  delete pic;
}
