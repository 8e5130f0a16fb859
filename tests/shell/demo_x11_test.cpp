// The demo program on the gtk host under a real X server: it runs until
// SIGTERM (or Ctrl+C's SIGINT) arrives and then leaves through the quit
// protocol, which closes its window first.
#include <glib.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace {

const std::string kDemo = CAROMBLE_BINARY_DIR "/bin/trelkit-demo";

// Reads the child's stdout until `wanted` has appeared or the pipe closes.
std::string ReadUntil(int fd, const std::string& wanted, std::string so_far = {}) {
  char buffer[256];
  while (so_far.find(wanted) == std::string::npos) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    so_far.append(buffer, static_cast<std::size_t>(n));
  }
  return so_far;
}

void RunUntilSignal(int signal_number) {
  ASSERT_NE(g_getenv("DISPLAY"), nullptr) << "this test needs an X server";
  gchar** envp = g_environ_setenv(g_get_environ(), "CAROMBLE_HOST", "gtk", TRUE);
  gchar* argv[] = {const_cast<gchar*>(kDemo.c_str()), nullptr};
  GPid pid = 0;
  int out = -1;
  GError* error = nullptr;
  ASSERT_TRUE(g_spawn_async_with_pipes(nullptr, argv, envp, G_SPAWN_DO_NOT_REAP_CHILD, nullptr,
                                       nullptr, &pid, nullptr, &out, nullptr, &error))
      << (error ? error->message : "");
  g_strfreev(envp);

  // The demo's window has been shown and focused before the signal comes.
  std::string text = ReadUntil(out, "windowDidBecomeMain\n");
  ASSERT_EQ(text, "Finished launching\nwindowDidBecomeKey\nwindowDidBecomeMain\n");
  ASSERT_EQ(kill(pid, signal_number), 0);
  text = ReadUntil(out, "Leaving TrelMain correctly\n", text);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  close(out);
  g_spawn_close_pid(pid);
  EXPECT_EQ(text,
            "Finished launching\n"
            "windowDidBecomeKey\n"
            "windowDidBecomeMain\n"
            "TrelApplication.terminate\n"
            "Trying to quit\n"
            "delegate windowWillClose\n"
            "isReleasedWhenClosed\n"
            "TrelDisposeWindow OK\n"
            "Leaving TrelMain correctly\n");
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(DemoOnX11, SigtermLeavesThroughTheQuitProtocol) { RunUntilSignal(SIGTERM); }
TEST(DemoOnX11, CtrlCLeavesThroughTheQuitProtocol) { RunUntilSignal(SIGINT); }

}  // namespace
