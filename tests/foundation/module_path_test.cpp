// Where modules are looked for: Contents/lib of an application bundle, the
// folder itself of a flat one, and nowhere for a folder that is not
// absolute.
#include "foundation/module_path.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ModulePathTest, AModuleIsInContentsLibOfABundleOrBesideAProgramInNone) {
  struct Case {
    const char* bundle;
    const char* expected;
  } cases[] = {
      {"/opt/Game.app", "/opt/Game.app/Contents/lib/part.so"},
      {"/opt/Game.app///", "/opt/Game.app/Contents/lib/part.so"},
      {"/usr/lib/game", "/usr/lib/game/part.so"},
      {"/usr/lib/.app", "/usr/lib/.app/part.so"},
      {"Game.app", ""},
      {"build/bin", ""},
  };
  for (const Case& c : cases) {
    const Ref<NSBundle> bundle = Ref<NSBundle>::adopt(NSBundle::create_with_path(c.bundle));
    ASSERT_TRUE(bundle) << c.bundle;
    EXPECT_EQ(ModulePathInBundle(*bundle, "part.so"), c.expected) << c.bundle;
  }
}

// This test program sits in the build's test folder, in no bundle.
TEST(ModulePathTest, TheRunningProgramsModulesAreBesideItsExecutable) {
  EXPECT_EQ(ModulePath("part.so"), CAROMBLE_BINARY_DIR "/tests/foundation/part.so");
}

}  // namespace
