// PDF documents on Poppler: the glib binding renders pages through Cairo,
// the C++ binding reads the page boxes (the glib binding of this Poppler
// has no media-box getter, and its size is the crop box's).
#include <cairo.h>
#include <poppler.h>

#include <cstdio>
#include <memory>
#include <cpp/poppler-document.h>
#include <cpp/poppler-global.h>
#include <cpp/poppler-page.h>
#include <string>
#include <vector>

#include "cg/cg_pdf.h"
#include "cg/context_internal.h"
#include "cg/data_provider_internal.h"
#include "handles/glib_handles.h"
#include "foundation/object.h"
#include "foundation/ref.h"
#include "foundation/plain_text.h"

struct CGPDFPage {
  CGPDFDocument* document = nullptr;
  std::size_t number = 0;  // from 1
  GObjectHandle<PopplerPage> renderer;
  CGRect media = {0, 0, 0, 0};
  CGRect crop = {0, 0, 0, 0};
  CGRect bleed = {0, 0, 0, 0};
  CGRect trim = {0, 0, 0, 0};
  CGRect art = {0, 0, 0, 0};
  int rotation = 0;  // the page's /Rotate, in quarter turns clockwise
};

struct CGPDFDocument : NSObject {
  // Both bindings read from these bytes for as long as the document lives;
  // the members go in the reverse of their order here, the bytes last.
  std::vector<std::uint8_t> bytes;
  GlibBytes gbytes;
  GObjectHandle<PopplerDocument> renderer;
  std::unique_ptr<poppler::document> boxes;
  std::vector<std::unique_ptr<CGPDFPage>> pages;  // made on first request
};

namespace {

// Poppler's parser reports damaged files on its own; those reports belong on
// stderr with the other diagnostics, never on standard output.
void ReportPopplerError(const std::string& message, void*) {
  std::fprintf(stderr, "pdf: %s\n", PlainText(message).c_str());
}

CGRect ToRect(const poppler::rectf& r) {
  return {static_cast<CGFloat>(r.left()), static_cast<CGFloat>(r.top()),
          static_cast<CGFloat>(r.width()), static_cast<CGFloat>(r.height())};
}

}  // namespace

CGPDFDocumentRef CGPDFDocumentCreateWithProvider(CGDataProviderRef provider) {
  std::vector<std::uint8_t> storage;
  const std::uint8_t* bytes;
  std::size_t length;
  if (!cg::ProviderBytes(provider, storage, &bytes, &length)) return nullptr;
  if (length < 5 || length > static_cast<std::size_t>(INT32_MAX)) return nullptr;
  poppler::set_debug_error_function(ReportPopplerError, nullptr);

  Ref<CGPDFDocument> doc = adopt(new CGPDFDocument);
  doc->bytes.assign(bytes, bytes + length);
  doc->gbytes.reset(g_bytes_new_static(doc->bytes.data(), doc->bytes.size()));
  GError* error = nullptr;
  doc->renderer.reset(poppler_document_new_from_bytes(doc->gbytes.get(), nullptr, &error));
  const GlibError refused(error);
  if (doc->renderer) {
    doc->boxes.reset(poppler::document::load_from_raw_data(
        reinterpret_cast<const char*>(doc->bytes.data()), static_cast<int>(doc->bytes.size())));
  }
  if (!doc->renderer || !doc->boxes || doc->boxes->is_locked() ||
      poppler_document_get_n_pages(doc->renderer.get()) != doc->boxes->pages()) {
    return nullptr;
  }
  doc->pages.resize(static_cast<std::size_t>(doc->boxes->pages()));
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
  const int index = static_cast<int>(pageNumber - 1);
  std::unique_ptr<poppler::page> boxes(document->boxes->create_page(index));
  GObjectHandle<PopplerPage> renderer(
      poppler_document_get_page(document->renderer.get(), index));
  if (!boxes || !renderer) return nullptr;
  auto page = std::make_unique<CGPDFPage>();
  page->document = document;
  page->number = pageNumber;
  page->renderer = std::move(renderer);
  page->media = ToRect(boxes->page_rect(poppler::media_box));
  page->crop = ToRect(boxes->page_rect(poppler::crop_box));
  page->bleed = ToRect(boxes->page_rect(poppler::bleed_box));
  page->trim = ToRect(boxes->page_rect(poppler::trim_box));
  page->art = ToRect(boxes->page_rect(poppler::art_box));
  switch (boxes->orientation()) {
    case poppler::page::landscape: page->rotation = 1; break;
    case poppler::page::upside_down: page->rotation = 2; break;
    case poppler::page::seascape: page->rotation = 3; break;
    default: page->rotation = 0; break;
  }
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
  cg::WithPathSetAside(c, [&] {
    cg::Paint(c, [&](cairo_t* cr) {
      cairo_save(cr);
      cairo_rectangle(cr, crop.x, crop.y, crop.width, crop.height);
      cairo_clip(cr);
      // Poppler draws the page turned by its /Rotate, with the turned crop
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
      poppler_page_render(page->renderer.get(), cr);
      cairo_pop_group_to_source(cr);
      cairo_set_operator(cr, op);
      cairo_paint(cr);
      cairo_restore(cr);
    });
  });
}
