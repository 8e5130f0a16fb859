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

// An installed shared library's modules are in a folder of its own beside
// it, named after the library; a file that is not absolute or not one of
// ours has no such folder.
TEST(ModulePathTest, AnInstalledLibrarysModulesAreInItsFolderBesideIt) {
  struct Case {
    const char* library;
    const char* expected;
  } cases[] = {
      {"/usr/lib/x86_64-linux-gnu/libcaromble-pintra.so.1",
       "/usr/lib/x86_64-linux-gnu/caromble-1/pintra/part.so"},
      {"/opt/kit/lib/libcaromble-classic.so.1.0.0", "/opt/kit/lib/caromble-1/classic/part.so"},
      {"/opt/kit/lib/libcaromble-pintra.so", "/opt/kit/lib/caromble-1/pintra/part.so"},
      {"/libcaromble-pintra.so.1", "/caromble-1/pintra/part.so"},
      {"lib/libcaromble-pintra.so.1", ""},
      {"/usr/lib/libcaromble-.so.1", ""},
      {"/usr/lib/libother.so.1", ""},
      {"/usr/lib/libcaromble-pintra", ""},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ModulePathBesideLibrary(c.library, "part.so"), c.expected) << c.library;
}

// Linked into this program, the foundation is in no shared library.
TEST(ModulePathTest, CodeLinkedIntoTheProgramIsInNoSharedLibrary) {
  EXPECT_EQ(SharedLibraryFile(), "");
}

// This test program sits in the build's test folder, in no bundle.
TEST(ModulePathTest, TheRunningProgramsModulesAreBesideItsExecutable) {
  EXPECT_EQ(ModulePath("part.so"), CAROMBLE_BINARY_DIR "/tests/foundation/part.so");
}

}  // namespace
