#include "shell/sheet_delegate.h"

#include <memory>

void SheetDelegate::sheetDidEnd(NSObject*, long returnCode, void* contextInfo) {
  // The context was handed over with the sheet; it goes when the sheet ends.
  std::unique_ptr<TrelSheetContextRec> context(static_cast<TrelSheetContextRec*>(contextInfo));
  if (!context) return;
  if (context->completion) context->completion(static_cast<std::int32_t>(returnCode), context->userPtr);
}
