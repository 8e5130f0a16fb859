/// @file
/// SheetDelegate: the end of a sheet (a dialog attached to a window) for
/// application code that starts one. The shell itself starts no sheet.
#pragma once

#include <cstdint>

#include "api/api.h"
#include "foundation/object.h"

/// A sheet's completion procedure: receives the sheet's return code and the
/// application's pointer.
using TKSheetProcPtr = void (*)(std::int32_t returnCode, void* userPtr);

/// What the code starting a sheet hands over as its context: the completion
/// procedure (may be empty) and the application's pointer. Allocate it with
/// `new`; the delegate deletes it when the sheet ends.
struct TrelSheetContextRec {
  TKSheetProcPtr completion = nullptr;  ///< Called when the sheet ends; may be empty.
  void* userPtr = nullptr;              ///< Handed to the completion procedure.
};

/// The delegate that ends sheets.
class CAROMBLE_API SheetDelegate : public NSObject {
 public:
  /// "SheetDelegate".
  const char* className() const override { return "SheetDelegate"; }

  /// Calls the context's completion with the return code and the user
  /// pointer, then frees the context. A null context is ignored.
  void sheetDidEnd(NSObject* sheet, long returnCode, void* contextInfo);
};
