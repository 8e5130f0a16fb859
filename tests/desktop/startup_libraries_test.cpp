// What a started caromble has loaded once its window is up: neither Poppler
// nor libcanberra, which its modules open at the first PDF picture and the
// first beep.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "x11_program.h"

namespace {

std::string Maps(GPid pid) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  std::stringstream text;
  text << maps.rdbuf();
  return text.str();
}

TEST(StartupLibraries, ShowingTheGameMapsNeitherPopplerNorLibcanberra) {
  X11Program game(CAROMBLE_BINARY_DIR "/bin/caromble");
  ASSERT_NE(game.window(), 0ul);
  ASSERT_TRUE(game.wait_out("Finished launching\n")) << game.out();
  const std::string maps = Maps(game.pid());
  ASSERT_NE(maps.find("/caromble\n"), std::string::npos) << maps;
  EXPECT_EQ(maps.find("libpoppler"), std::string::npos);
  EXPECT_EQ(maps.find("libcanberra"), std::string::npos);
  EXPECT_EQ(maps.find("caromble-pdf.so"), std::string::npos);
  EXPECT_EQ(maps.find("caromble-sound.so"), std::string::npos);
}

}  // namespace
