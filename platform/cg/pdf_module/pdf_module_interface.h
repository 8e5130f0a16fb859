// What the PDF module (caromble-pdf.so) gives the graphics library: a table
// of plain C functions over Poppler, so that Poppler and everything it
// brings is loaded only when the first PDF document is asked for. The
// table's version changes whenever its layout or meaning does; the loader
// refuses a module of another version.
#pragma once

#include <cairo.h>

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define CAROMBLE_PDF_MODULE_VERSION 1u
// The one symbol the module exports: returns its table, never null.
#define CAROMBLE_PDF_MODULE_ENTRY "caromble_pdf_module"

typedef struct CarombleRect {
  double x, y, width, height;
} CarombleRect;

// A page's boxes in PDF points, its default user space, and its /Rotate.
typedef struct CarombleBoxes {
  CarombleRect media, crop, bleed, trim, art;
  int quarter_turns;  // clockwise, 0 to 3
} CarombleBoxes;

typedef struct CarombleDocument CarombleDocument;
typedef struct CarombleDocumentPage CarombleDocumentPage;

typedef struct CarombleModulePDF {
  uint32_t version;  // CAROMBLE_PDF_MODULE_VERSION
  // Where Poppler's own reports on damaged files go, once before the first
  // document; `report` gets one message at a time, without a newline.
  void (*set_reporter)(void (*report)(const char* message));
  // A document over `bytes`, which stay valid and unchanged until it is
  // closed, or null when Poppler refuses them or the document is locked.
  // `*pages` is its number of pages.
  CarombleDocument* (*open_document)(const uint8_t* bytes, size_t length, int* pages);
  void (*close_document)(CarombleDocument* document);
  // Page `index` (from 0) of an open document with its boxes, or null.
  // The page is closed before its document.
  CarombleDocumentPage* (*open_page)(CarombleDocument* document, int index,
                                     CarombleBoxes* boxes);
  void (*close_page)(CarombleDocumentPage* page);
  // Draws the page turned by its /Rotate, the turned crop box's top-left
  // corner at the origin of `cr` and y down.
  void (*render_page)(CarombleDocumentPage* page, cairo_t* cr);
} CarombleModulePDF;

typedef const CarombleModulePDF* (*CarombleModulePDFEntry)(void);

#ifdef __cplusplus
}
#endif
