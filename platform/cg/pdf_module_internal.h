// The PDF module, opened when the first PDF document is asked for.
#pragma once

#include <string>

#include "cg/pdf_module/pdf_module_interface.h"

namespace cg {

// The module's table, opened on first use and kept for the process; null
// when the module cannot be opened, with the reason in `problem` (also
// reported on stderr once).
const CarombleModulePDF* PDFModule(std::string* problem);

// Where a module file named `name` is looked for: Contents/lib/ of the
// program's application bundle, or the executable's own folder for a
// program that is not in one (the build's tests and tools). The folder
// comes from the executable's own path, never from the environment; empty
// when that path is unknown.
std::string ModulePath(const std::string& name);

}  // namespace cg
