// The beep's sound module: a gtk host that has not beeped has not loaded
// libcanberra; the first beep opens the module beside this test program.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "foundation/module_path.h"
#include "gtk_host_fixture.h"
#include "host/gtk/gtk_alert_sound_internal.h"
#include "host/host.h"

namespace host {
namespace {

bool Mapped(const std::string& library) {
  std::ifstream maps("/proc/self/maps");
  std::stringstream text;
  text << maps.rdbuf();
  return text.str().find("/" + library) != std::string::npos;
}

using GtkAlertSoundTest = GtkHostFixture;

// CTest runs each case in a process of its own, so this host has not beeped
// before.
TEST_F(GtkAlertSoundTest, LibcanberraIsMappedOnlyOnceTheFirstBeepSounds) {
  EXPECT_FALSE(Mapped("libcanberra"));
  EXPECT_FALSE(Mapped("caromble-sound.so"));
  h().beep();
  EXPECT_TRUE(Mapped("caromble-sound.so"));
  EXPECT_TRUE(Mapped("libcanberra"));
}

TEST_F(GtkAlertSoundTest, TheModuleIsLookedForBesideAProgramThatIsInNoBundle) {
  EXPECT_EQ(ModulePath("caromble-sound.so"), CAROMBLE_BINARY_DIR "/tests/host/caromble-sound.so");
  ASSERT_NE(gtk::SoundModule(), nullptr);
  EXPECT_EQ(gtk::SoundModule()->version, CAROMBLE_SOUND_MODULE_VERSION);
}

}  // namespace
}  // namespace host
