// A PDF module of a version the graphics library does not know, for the
// loader's test. It opens nothing.
#include "cg/pdf_module/pdf_module_interface.h"

namespace {

constexpr CarombleModulePDF kTable = {999, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

}  // namespace

extern "C" __attribute__((visibility("default"))) const CarombleModulePDF* caromble_pdf_module() {
  return &kTable;
}
