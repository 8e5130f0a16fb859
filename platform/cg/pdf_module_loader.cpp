// Opens caromble-pdf.so at an absolute path inside the program's bundle.
// Poppler, with the image and colour libraries it needs, costs start-up
// time and memory that a program showing no PDF document should not pay, so
// it is loaded here when the first document is read.
#include <cstdio>
#include <string>

#include "cg/pdf_module_internal.h"
#include "foundation/module_path.h"
#include "foundation/plain_text.h"

namespace {

// Poppler's parser reports damaged files on its own; those reports belong on
// stderr with the other diagnostics, never on standard output.
void ReportPopplerError(const char* message) {
  std::fprintf(stderr, "pdf: %s\n", PlainText(message).c_str());
}

struct Loaded {
  const CarombleModulePDF* table = nullptr;
  std::string problem;
};

Loaded Load() {
  Loaded loaded;
  loaded.table = OpenModuleTable<CarombleModulePDF>("caromble-pdf.so", CAROMBLE_PDF_MODULE_ENTRY,
                                                    CAROMBLE_PDF_MODULE_VERSION, loaded.problem);
  if (loaded.table) loaded.table->set_reporter(ReportPopplerError);
  return loaded;
}

}  // namespace

const CarombleModulePDF* cg::PDFModule(std::string* problem) {
  static const Loaded loaded = [] {
    Loaded l = Load();
    if (!l.table) std::fprintf(stderr, "cg: PDF documents cannot be read: %s\n", l.problem.c_str());
    return l;
  }();
  if (problem) *problem = loaded.problem;
  return loaded.table;
}
