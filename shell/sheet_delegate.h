// SheetDelegate: the end of a sheet (a dialog attached to a window) for
// application code that starts one. The shell itself starts no sheet.
#pragma once

#include <cstdint>

#include "foundation/object.h"

using TKSheetProcPtr = void (*)(std::int32_t returnCode, void* userPtr);

// What the code starting a sheet hands over as its context: the completion
// procedure (may be empty) and the application's pointer. Allocate it with
// `new`; the delegate deletes it when the sheet ends.
struct TrelSheetContextRec {
  TKSheetProcPtr completion = nullptr;
  void* userPtr = nullptr;
};

class SheetDelegate : public NSObject {
 public:
  const char* className() const override { return "SheetDelegate"; }

  // Calls the context's completion with the return code and the user
  // pointer, then frees the context. A null context is ignored.
  void sheetDidEnd(NSObject* sheet, long returnCode, void* contextInfo);
};
