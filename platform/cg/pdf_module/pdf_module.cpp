// The PDF module: Poppler behind the table of pdf_module_interface.h. The
// glib binding renders pages through Cairo, the C++ binding reads the page
// boxes (the glib binding of this Poppler has no media-box getter, and its
// size is the crop box's).
#include <poppler.h>

#include <cpp/poppler-document.h>
#include <cpp/poppler-global.h>
#include <cpp/poppler-page.h>
#include <memory>
#include <string>

#include "handles/glib_handles.h"
#include "pdf_module_interface.h"

// Parses the same bytes twice, once per binding, and keeps both documents together so that one
// page index serves for the drawing and for the boxes. The table's user sets the reporter, opens a
// document, then opens, renders and closes pages before closing the document. The boxes are copied
// out while a page is opened, so an open page holds on to the rendering side alone. Each handle
// belongs to the caller until its close function deletes it.
struct CarombleDocument {
  // Both bindings read the caller's bytes for as long as the document lives.
  GlibBytes gbytes;
  GObjectHandle<PopplerDocument> renderer;
  std::unique_ptr<poppler::document> boxes;
};

struct CarombleDocumentPage {
  GObjectHandle<PopplerPage> renderer;
};

namespace {

void (*g_reporter)(const char*) = nullptr;

void ReportPopplerError(const std::string& message, void*) {
  if (g_reporter) g_reporter(message.c_str());
}

void SetReporter(void (*report)(const char*)) {
  g_reporter = report;
  poppler::set_debug_error_function(ReportPopplerError, nullptr);
}

// In PDF space y grows upwards, so top(), the smaller y, is the lower edge of the box, which is
// the origin CGContextDrawPDFPage builds its matrices on.
CarombleRect ToRect(const poppler::rectf& r) {
  return {r.left(), r.top(), r.width(), r.height()};
}

CarombleDocument* OpenDocument(const uint8_t* bytes, size_t length, int* pages) {
  *pages = 0;
  if (length > static_cast<size_t>(INT32_MAX)) return nullptr;
  auto doc = std::make_unique<CarombleDocument>();
  // The GBytes refers to the caller's buffer without copying it, so the buffer must outlive the
  // document.
  doc->gbytes.reset(g_bytes_new_static(bytes, length));
  GError* error = nullptr;
  doc->renderer.reset(poppler_document_new_from_bytes(doc->gbytes.get(), nullptr, &error));
  const GlibError refused(error);
  if (doc->renderer) {
    doc->boxes.reset(poppler::document::load_from_raw_data(reinterpret_cast<const char*>(bytes),
                                                           static_cast<int>(length)));
  }
  // Two parsers may repair a damaged file differently. OpenPage gives both the same index, so
  // differing page counts could pair one page's boxes with another's drawing. `*pages` stays 0 on
  // refusal.
  if (!doc->renderer || !doc->boxes || doc->boxes->is_locked() ||
      poppler_document_get_n_pages(doc->renderer.get()) != doc->boxes->pages()) {
    return nullptr;
  }
  *pages = doc->boxes->pages();
  return doc.release();
}

void CloseDocument(CarombleDocument* document) { delete document; }

CarombleDocumentPage* OpenPage(CarombleDocument* document, int index, CarombleBoxes* out) {
  std::unique_ptr<poppler::page> boxes(document->boxes->create_page(index));
  GObjectHandle<PopplerPage> renderer(poppler_document_get_page(document->renderer.get(), index));
  // Both sides must have the page; `out` is left untouched otherwise.
  if (!boxes || !renderer) return nullptr;
  out->media = ToRect(boxes->page_rect(poppler::media_box));
  out->crop = ToRect(boxes->page_rect(poppler::crop_box));
  out->bleed = ToRect(boxes->page_rect(poppler::bleed_box));
  out->trim = ToRect(boxes->page_rect(poppler::trim_box));
  out->art = ToRect(boxes->page_rect(poppler::art_box));
  // A page with /Rotate 90 is landscape and gives 1, the case CGContextDrawPDFPage undoes with the
  // matrix (0, 1, 1, 0).
  switch (boxes->orientation()) {
    case poppler::page::landscape: out->quarter_turns = 1; break;
    case poppler::page::upside_down: out->quarter_turns = 2; break;
    case poppler::page::seascape: out->quarter_turns = 3; break;
    default: out->quarter_turns = 0; break;
  }
  auto page = new CarombleDocumentPage;
  page->renderer = std::move(renderer);
  return page;
}

void ClosePage(CarombleDocumentPage* page) { delete page; }

void RenderPage(CarombleDocumentPage* page, cairo_t* cr) {
  poppler_page_render(page->renderer.get(), cr);
}

// The entries are positional and must keep the order of the fields in CarombleModulePDF.
constexpr CarombleModulePDF kTable = {
    CAROMBLE_PDF_MODULE_VERSION, SetReporter, OpenDocument, CloseDocument,
    OpenPage, ClosePage, RenderPage,
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const CarombleModulePDF* caromble_pdf_module() {
  return &kTable;
}
