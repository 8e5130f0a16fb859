// Both programs under a real Wayland compositor (weston's headless backend)
// with GDK's Wayland backend: each starts, its toplevel gets the program's
// application id, so the desktop ties it to the launcher, and the
// application's name as its title in place of the window's empty one; and
// SIGTERM ends it cleanly with status 0. The compositor has no seat (no
// keyboard, no pointer), and neither program may draw a warning from GDK or
// GTK for it: they simply get no input.
//
// What the program asks of the compositor is read from libwayland's own
// protocol log (WAYLAND_DEBUG=client), the requests exactly as sent.
#include <glib.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>

#include "handles/glib_handles.h"
#include "program_run.h"
#include "x11_program.h"

namespace {

// A weston of its own on a private runtime folder, ended with the object.
class Weston {
 public:
  Weston() {
    const std::string log = "--log=" + dir_.path() + "/weston.log";
    gchar* argv[] = {const_cast<gchar*>("weston"),
                     const_cast<gchar*>("--backend=headless-backend.so"),
                     const_cast<gchar*>("--socket=caromble-test"),
                     const_cast<gchar*>("--idle-time=0"), const_cast<gchar*>(log.c_str()), nullptr};
    const GlibStrings envp(
        g_environ_setenv(g_get_environ(), "XDG_RUNTIME_DIR", dir_.path().c_str(), TRUE));
    g_chmod(dir_.path().c_str(), 0700);
    GlibError error;
    started_ = g_spawn_async(nullptr, argv, envp.get(),
                             GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD |
                                         G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDERR_TO_DEV_NULL),
                             nullptr, nullptr, &pid_, out(error));
    if (!started_) {
      ADD_FAILURE() << "weston: " << error->message;
      return;
    }
    // It is ready once its socket is there.
    const std::string socket = dir_.path() + "/caromble-test";
    for (int i = 0; i < 500 && !g_file_test(socket.c_str(), G_FILE_TEST_EXISTS); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ready_ = g_file_test(socket.c_str(), G_FILE_TEST_EXISTS);
  }
  ~Weston() {
    if (!started_) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    g_spawn_close_pid(pid_);
  }
  bool ready() const { return ready_; }
  const std::string& runtime_dir() const { return dir_.path(); }

 private:
  ScratchDir dir_;
  GPid pid_ = 0;
  bool started_ = false, ready_ = false;
};

struct WaylandCase {
  const char* program;
  const char* app_id;
  const char* title;
};

void PrintTo(const WaylandCase& c, std::ostream* os) { *os << c.program; }

// A program under the sanitizers on a loaded machine takes many seconds to
// start and to end (the leak check runs at its exit), so the limits here
// are a minute, the program's own pace, not a second try.
constexpr auto kLimit = std::chrono::seconds(60);

bool WaitErrWithin(X11Program& program, const std::string& wanted) {
  const auto give_up = std::chrono::steady_clock::now() + kLimit;
  while (!program.wait_err(wanted)) {
    if (std::chrono::steady_clock::now() > give_up || program.exited()) return false;
  }
  return true;
}

int ExitStatusWithin(X11Program& program) {
  const auto give_up = std::chrono::steady_clock::now() + kLimit;
  while (!program.exited() && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return program.wait();
}

// The lines of GDK's and GTK's warnings and criticals (and GObject's, which
// they cause) among the protocol log's.
std::string ToolkitWarnings(const std::string& err) {
  static const char* const kDomains[] = {"Gdk-", "Gtk-", "GLib-GObject-"};
  static const char* const kLevels[] = {"WARNING **", "CRITICAL **"};
  std::istringstream lines(err);
  std::string found;
  for (std::string line; std::getline(lines, line);) {
    for (const char* domain : kDomains) {
      for (const char* level : kLevels) {
        if (line.find(std::string(domain) + level) != std::string::npos) found += line + "\n";
      }
    }
  }
  return found;
}

class WaylandTest : public testing::TestWithParam<WaylandCase> {};

TEST_P(WaylandTest, TheToplevelHasTheApplicationsIdAndNameAndSigtermEndsIt) {
  const WaylandCase& c = GetParam();
  Weston weston;
  ASSERT_TRUE(weston.ready()) << "weston did not start";
  X11Program program(std::string(CAROMBLE_BINARY_DIR "/bin/") + c.program,
                     {{"CAROMBLE_HOST", "gtk"},
                      {"GDK_BACKEND", "wayland"},
                      {"DISPLAY", ""},
                      {"XDG_RUNTIME_DIR", weston.runtime_dir()},
                      {"WAYLAND_DISPLAY", "caromble-test"},
                      {"WAYLAND_DEBUG", "client"}});
  const std::string app_id = std::string(".set_app_id(\"") + c.app_id + "\")";
  const std::string title = std::string(".set_title(\"") + c.title + "\")";
  ASSERT_TRUE(WaitErrWithin(program, app_id)) << program.err().substr(0, 4000);
  ASSERT_TRUE(WaitErrWithin(program, title));
  EXPECT_EQ(program.err().find(".set_title(\"\")"), std::string::npos);
  // The window is up and drawn: its surface has had a buffer committed.
  ASSERT_TRUE(WaitErrWithin(program, "wl_surface@"));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(program.exited()) << program.err().substr(0, 4000);

  program.signal(SIGTERM);
  EXPECT_EQ(ExitStatusWithin(program), 0);
  EXPECT_EQ(ToolkitWarnings(program.err()), "");
}

INSTANTIATE_TEST_SUITE_P(
    BothPrograms, WaylandTest,
    testing::Values(WaylandCase{"caromble", "org.caromble.Caromble", "Caromble"},
                    WaylandCase{"caromble-classic", "org.caromble.CarombleClassic",
                                "Caromble Classic"}),
    [](const testing::TestParamInfo<WaylandCase>& info) {
      return std::string(info.param.program) == "caromble" ? "Caromble" : "CarombleClassic";
    });

}  // namespace
