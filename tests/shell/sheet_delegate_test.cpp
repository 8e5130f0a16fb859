#include "shell/sheet_delegate.h"

#include <gtest/gtest.h>

namespace {

std::int32_t g_code = 0;
void* g_user = nullptr;

void Completed(std::int32_t code, void* user) {
  g_code = code;
  g_user = user;
}

TEST(SheetDelegate, TheCompletionGetsTheCodeAndThePointerAndTheContextIsFreed) {
  auto* delegate = new SheetDelegate();
  int user = 0;
  // The leak checker of the sanitizer build sees a context that is not freed.
  delegate->sheetDidEnd(nullptr, -1000, new TrelSheetContextRec{Completed, &user});
  EXPECT_EQ(g_code, -1000);
  EXPECT_EQ(g_user, &user);
  delegate->sheetDidEnd(nullptr, 1, new TrelSheetContextRec{nullptr, &user});
  delegate->sheetDidEnd(nullptr, 1, nullptr);
  EXPECT_EQ(g_code, -1000);
  delegate->release();
}

}  // namespace
