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
#include "program_run.h"
#include "x11_program.h"

namespace {

// A display server of the test's own, killed (as a crash or a logout
// would) when the test says so.
class PrivateServer {
 public:
  PrivateServer(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    std::vector<gchar*> args;
    for (const std::string& a : argv) args.push_back(const_cast<gchar*>(a.c_str()));
    args.push_back(nullptr);
    gchar** envp = g_get_environ();
    for (const std::string& e : env) {
      const auto eq = e.find('=');
      envp = g_environ_setenv(envp, e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), TRUE);
    }
    gint out = -1;
    started_ = g_spawn_async_with_pipes(nullptr, args.data(), envp,
                                        GSpawnFlags(G_SPAWN_DO_NOT_REAP_CHILD | G_SPAWN_SEARCH_PATH |
                                                    G_SPAWN_STDERR_TO_DEV_NULL),
                                        nullptr, nullptr, &pid_, nullptr, &out, nullptr, nullptr);
    g_strfreev(envp);
    if (out >= 0) out_ = fdopen(out, "r");
  }
  ~PrivateServer() {
    Kill();
    if (out_) fclose(out_);
  }
  bool started() const { return started_; }
  // The first line the server prints on stdout (Xvfb's display number).
  std::string FirstLine() {
    char line[64] = "";
    if (!out_ || !fgets(line, sizeof line, out_)) return {};
    std::string s = line;
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
  }
  void Kill() {
    if (!started_ || killed_) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    g_spawn_close_pid(pid_);
    killed_ = true;
  }

 private:
  GPid pid_ = 0;
  FILE* out_ = nullptr;
  bool started_ = false, killed_ = false;
};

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
    const std::string display = ":" + server.FirstLine();
    ASSERT_NE(display, ":");
    // The window is looked for on that server.
    const std::string test_display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    setenv("DISPLAY", display.c_str(), 1);
    X11Program program(ProgramPath(name), {{"DISPLAY", display}, {"NO_AT_BRIDGE", "1"}});
    EXPECT_NE(program.Window(), 0u);
    setenv("DISPLAY", test_display.c_str(), 1);
    server.Kill();
    EXPECT_EQ(program.Wait(), host::kDisplayLostStatus);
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
    EXPECT_TRUE(program.WaitErr("wl_surface@")) << program.err();
    // The window's first frame: the program waits for input now.
    EXPECT_TRUE(program.WaitErr("commit()"));
    server.Kill();
    EXPECT_EQ(program.Wait(), host::kDisplayLostStatus);
    EXPECT_EQ(LastLine(program.err()),
              std::string(name) + ": lost the connection to the display " + socket);
  }
}

}  // namespace
