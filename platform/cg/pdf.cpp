// PDF documents through the PDF module (pdf_module/), which Poppler is
// behind: the module reads the page boxes and renders pages through Cairo;
// this file keeps the bytes, the pages and the platform's coordinates.
#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cg/cg_pdf.h"
#include "cg/data_provider_internal.h"
#include "cg/display_list_internal.h"
#include "cg/painting_internal.h"
#include "cg/pdf_module_internal.h"
#include "foundation/object.h"
#include "foundation/ref.h"

namespace {

struct PageCloser {
  const CarombleModulePDF* module;
  void operator()(CarombleDocumentPage* page) const { module->close_page(page); }
};
struct DocumentCloser {
  const CarombleModulePDF* module;
  void operator()(CarombleDocument* document) const { module->close_document(document); }
};

CGRect ToRect(const CarombleRect& r) {
  return {static_cast<CGFloat>(r.x), static_cast<CGFloat>(r.y), static_cast<CGFloat>(r.width),
          static_cast<CGFloat>(r.height)};
}

}  // namespace

struct CGPDFPage {
  CGPDFDocument* document = nullptr;
  std::size_t number = 0;  // from 1
  std::unique_ptr<CarombleDocumentPage, PageCloser> renderer;
  CGRect media = {0, 0, 0, 0};
  CGRect crop = {0, 0, 0, 0};
  CGRect bleed = {0, 0, 0, 0};
  CGRect trim = {0, 0, 0, 0};
  CGRect art = {0, 0, 0, 0};
  int rotation = 0;  // the page's /Rotate, in quarter turns clockwise
};

struct CGPDFDocument : NSObject {
  // The module reads from these bytes for as long as the document lives;
  // the members go in the reverse of their order here, the bytes last and
  // the pages first.
  std::vector<std::uint8_t> bytes;
  const CarombleModulePDF* module = nullptr;
  std::unique_ptr<CarombleDocument, DocumentCloser> renderer{nullptr, {nullptr}};
  std::vector<std::unique_ptr<CGPDFPage>> pages;  // made on first request
};

CGPDFDocumentRef CGPDFDocumentCreateWithProvider(CGDataProviderRef provider) {
  std::vector<std::uint8_t> storage;
  const std::uint8_t* bytes;
  std::size_t length;
  if (!cg::ProviderBytes(provider, storage, &bytes, &length)) return nullptr;
  if (length < 5 || length > static_cast<std::size_t>(INT32_MAX)) return nullptr;
  std::string problem;
  const CarombleModulePDF* module = cg::PDFModule(&problem);
  if (!module) {
    cg::SetProviderProblem(provider, "PDF documents cannot be read: " + problem);
    return nullptr;
  }

  Ref<CGPDFDocument> doc = make<CGPDFDocument>();
  doc->bytes.assign(bytes, bytes + length);
  doc->module = module;
  int pages = 0;
  doc->renderer = {module->open_document(doc->bytes.data(), doc->bytes.size(), &pages),
                   DocumentCloser{module}};
  if (!doc->renderer) return nullptr;
  doc->pages.resize(static_cast<std::size_t>(pages));
  return doc.leak();
}

CGPDFDocumentRef CGPDFDocumentRetain(CGPDFDocumentRef document) {
  if (document) document->retain();
  return document;
}

void CGPDFDocumentRelease(CGPDFDocumentRef document) {
  if (document) document->release();
}

std::size_t CGPDFDocumentGetNumberOfPages(CGPDFDocumentRef document) {
  return document ? document->pages.size() : 0;
}

CGPDFPageRef CGPDFDocumentGetPage(CGPDFDocumentRef document, std::size_t pageNumber) {
  if (!document || pageNumber < 1 || pageNumber > document->pages.size()) return nullptr;
  auto& slot = document->pages[pageNumber - 1];
  if (slot) return slot.get();
  CarombleBoxes boxes{};
  std::unique_ptr<CarombleDocumentPage, PageCloser> renderer(
      document->module->open_page(document->renderer.get(), static_cast<int>(pageNumber - 1),
                                  &boxes),
      PageCloser{document->module});
  if (!renderer) return nullptr;
  auto page = std::make_unique<CGPDFPage>();
  page->document = document;
  page->number = pageNumber;
  page->renderer = std::move(renderer);
  page->media = ToRect(boxes.media);
  page->crop = ToRect(boxes.crop);
  page->bleed = ToRect(boxes.bleed);
  page->trim = ToRect(boxes.trim);
  page->art = ToRect(boxes.art);
  page->rotation = boxes.quarter_turns;
  slot = std::move(page);
  return slot.get();
}

std::size_t CGPDFPageGetPageNumber(CGPDFPageRef page) { return page ? page->number : 0; }

CGRect CGPDFPageGetBoxRect(CGPDFPageRef page, CGPDFBox box) {
  if (!page) return CGRectZero;
  switch (box) {
    case kCGPDFMediaBox: return page->media;
    case kCGPDFCropBox: return page->crop;
    case kCGPDFBleedBox: return page->bleed;
    case kCGPDFTrimBox: return page->trim;
    case kCGPDFArtBox: return page->art;
    default: return CGRectZero;
  }
}

void CGContextDrawPDFPage(CGContextRef c, CGPDFPageRef page) {
  if (!c || !page) return;
  const CGRect crop = page->crop;
  if (crop.width <= 0 || crop.height <= 0) return;
  // The crop box's pixels, and one more for its antialiased edges.
  const cg::PixelBox reach = cg::UserBoxReach(c, crop.x, crop.y, double(crop.x) + crop.width,
                                              double(crop.y) + crop.height, 1);
  cg::WithPathSetAside(c, [&] {
    cg::Item item = cg::ItemFor(c, cg::ItemKind::kPage);
    item.more().page_key = page;
    item.more().document.reset(CGPDFDocumentRetain(page->document));
    item.more().page = [page, crop](cairo_t* cr) {
      cairo_save(cr);
      cairo_rectangle(cr, crop.x, crop.y, crop.width, crop.height);
      cairo_clip(cr);
      // The module draws the page turned by its /Rotate, with the turned crop
      // box's top-left corner at the origin and y down. This matrix takes
      // its drawing back into the page's default user space (PDF
      // coordinates, y up, unturned), where the platform draws pages.
      cairo_matrix_t m;
      const double x1 = crop.x, y1 = crop.y;
      const double x2 = x1 + crop.width, y2 = y1 + crop.height;
      switch (page->rotation) {
        case 1: cairo_matrix_init(&m, 0, 1, 1, 0, x1, y1); break;
        case 2: cairo_matrix_init(&m, -1, 0, 0, 1, x2, y1); break;
        case 3: cairo_matrix_init(&m, 0, -1, -1, 0, x2, y2); break;
        default: cairo_matrix_init(&m, 1, 0, 0, -1, x1, y2); break;
      }
      cairo_transform(cr, &m);
      // Rendered as a group so that the context's blend mode applies to
      // the page as a whole, whatever operators Poppler uses inside it.
      cairo_operator_t op = cairo_get_operator(cr);
      cairo_push_group(cr);
      cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
      page->document->module->render_page(page->renderer.get(), cr);
      cairo_pop_group_to_source(cr);
      cairo_set_operator(cr, op);
      cairo_paint(cr);
      cairo_restore(cr);
    };
    cg::Submit(c, std::move(item), reach);
  });
}
