#include "shell/sheet_delegate.h"

#include <gtest/gtest.h>

#include "foundation/ref.h"

namespace {

std::int32_t g_code = 0;
void* g_user = nullptr;

void Completed(std::int32_t code, void* user) {
  g_code = code;
  g_user = user;
}

TEST(SheetDelegate, TheCompletionGetsTheCodeAndThePointerAndTheContextIsFreed) {
  Ref<SheetDelegate> delegate = make<SheetDelegate>();
  int user = 0;
  // The context is the delegate's to free, as the sheet's starter hands it
  // over; the leak checker of the sanitizer build sees one that is not.
  delegate->sheetDidEnd(nullptr, -1000, new TrelSheetContextRec{Completed, &user});
  EXPECT_EQ(g_code, -1000);
  EXPECT_EQ(g_user, &user);
  delegate->sheetDidEnd(nullptr, 1, new TrelSheetContextRec{nullptr, &user});
  delegate->sheetDidEnd(nullptr, 1, nullptr);
  EXPECT_EQ(g_code, -1000);
}

}  // namespace
