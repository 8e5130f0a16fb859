// The PDF module, opened when the first PDF document is asked for.
#pragma once

#include <string>

#include "cg/pdf_module/pdf_module_interface.h"

namespace cg {

// The module's table, opened on first use and kept for the process; null
// when the module cannot be opened, with the reason in `problem` (also
// reported on stderr once).
const CarombleModulePDF* PDFModule(std::string* problem);

}  // namespace cg
