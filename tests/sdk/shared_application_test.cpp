// A program built on the shared library and the library itself share one
// application object: the NSApp that the program's sharedApplication sets
// is the one the library's target/action lookup answers with.
#include <gtest/gtest.h>

#include "appkit/application.h"
#include "foundation/object.h"

namespace {

TEST(SharedApplication, TheLibraryFindsTheApplicationObjectTheProgramMade) {
  NSApplication* app = NSApplication::sharedApplication();
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(NSApp, app);
  // With no key window and no target, the action goes to the application
  // object, which the library finds through its NSApp.
  EXPECT_EQ(NSApplication::targetForAction(sel_registerName("terminate:"), nullptr, nullptr), app);
}

}  // namespace
