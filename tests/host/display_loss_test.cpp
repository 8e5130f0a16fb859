// Both programs losing their display under them: the X server (Xvfb) or the
// compositor (weston, headless) of their own is killed while they run. Each
// ends with one stderr line naming the display, and status 69.
#include <glib.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/host.h"
#include "private_x_server.h"
#include "program_run.h"
#include "x11_program.h"

namespace {

const char* const kPrograms[] = {"caromble", "caromble-classic"};

std::string ProgramPath(const std::string& name) { return CAROMBLE_BINARY_DIR "/bin/" + name; }

std::string LastLine(const std::string& text) {
  std::string t = text;
  while (!t.empty() && t.back() == '\n') t.pop_back();
  const auto at = t.rfind('\n');
  return at == std::string::npos ? t : t.substr(at + 1);
}

TEST(DisplayLoss, AKilledXServerEndsEachProgramWithOneLineAndItsStatus) {
  for (const char* name : kPrograms) {
    SCOPED_TRACE(name);
    // -displayfd 1: the server picks a free display and prints its number.
    PrivateServer server({"Xvfb", "-displayfd", "1", "-screen", "0", "800x600x24", "-nolisten",
                          "tcp", "-noreset"},
                         {});
    ASSERT_TRUE(server.started());
    const std::string display = ":" + server.first_line();
    ASSERT_NE(display, ":");
    // The window is looked for on that server.
    const std::string test_display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    setenv("DISPLAY", display.c_str(), 1);
    X11Program program(ProgramPath(name), {{"DISPLAY", display}, {"NO_AT_BRIDGE", "1"}});
    EXPECT_NE(program.window(), 0u);
    setenv("DISPLAY", test_display.c_str(), 1);
    server.kill();
    EXPECT_EQ(program.wait(), host::kDisplayLostStatus);
    EXPECT_EQ(program.err(),
              std::string(name) + ": lost the connection to the display " + display + "\n");
  }
}

TEST(DisplayLoss, AKilledCompositorEndsEachProgramWithOneLineAndItsStatus) {
  if (!g_find_program_in_path("weston")) GTEST_SKIP() << "weston is not installed";
  ScratchDir runtime;
  g_chmod(runtime.path().c_str(), 0700);
  for (const char* name : kPrograms) {
    SCOPED_TRACE(name);
    const std::string socket = std::string("caromble-test-") + name;
    PrivateServer server({"weston", "--backend=headless-backend.so", "--socket=" + socket,
                          "--idle-time=0", "--no-config"},
                         {"XDG_RUNTIME_DIR=" + runtime.path()});
    ASSERT_TRUE(server.started());
    const std::string path = runtime.path() + "/" + socket;
    for (int i = 0; i < 200 && !g_file_test(path.c_str(), G_FILE_TEST_EXISTS); ++i) usleep(50'000);
    ASSERT_TRUE(g_file_test(path.c_str(), G_FILE_TEST_EXISTS)) << "weston did not start";
    // The protocol log tells when the window is up; it goes to stderr too.
    X11Program program(ProgramPath(name), {{"XDG_RUNTIME_DIR", runtime.path()},
                                           {"WAYLAND_DISPLAY", socket},
                                           {"GDK_BACKEND", "wayland"},
                                           {"DISPLAY", ""},
                                           {"NO_AT_BRIDGE", "1"},
                                           {"WAYLAND_DEBUG", "1"}});
    EXPECT_TRUE(program.wait_err("wl_surface@")) << program.err();
    // The window's first frame: the program waits for input now.
    EXPECT_TRUE(program.wait_err("commit()"));
    server.kill();
    EXPECT_EQ(program.wait(), host::kDisplayLostStatus);
    EXPECT_EQ(LastLine(program.err()),
              std::string(name) + ": lost the connection to the display " + socket);
  }
}

}  // namespace
