#include "shell/sheet_delegate.h"

void SheetDelegate::sheetDidEnd(NSObject*, long returnCode, void* contextInfo) {
  auto* context = static_cast<TrelSheetContextRec*>(contextInfo);
  if (!context) return;
  if (context->completion) context->completion(static_cast<std::int32_t>(returnCode), context->userPtr);
  delete context;
}
