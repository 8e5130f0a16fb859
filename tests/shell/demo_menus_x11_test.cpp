// The demo program's menu bar on the gtk host under a real X server: the
// bar is on its window above the untouched content, the About item comes
// first, and Ctrl+Q quits through the quit protocol.
#include <glib.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const std::string kDemo = CAROMBLE_BINARY_DIR "/bin/trelkit-demo";
const std::string kShots = CAROMBLE_BINARY_DIR "/tests/shell/shots";

std::string Output(const std::string& command) {
  std::string text;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return text;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, p)) text += buffer;
  pclose(p);
  return text;
}

void Shell(const std::string& command) {
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// Reads `fd` until `wanted` has appeared or the pipe closes.
std::string ReadUntil(int fd, const std::string& wanted, std::string so_far = {}) {
  char buffer[256];
  while (so_far.find(wanted) == std::string::npos) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    so_far.append(buffer, static_cast<std::size_t>(n));
  }
  return so_far;
}

int Field(const std::string& info, const std::string& name) {
  std::size_t at = info.find(name);
  return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + name.size());
}

TEST(DemoMenusOnX11, TheMenuBarShowsAboutFirstAndCtrlQQuits) {
  ASSERT_NE(g_getenv("DISPLAY"), nullptr) << "this test needs an X server";
  Shell("mkdir -p '" + kShots + "'");
  gchar** envp = g_environ_setenv(g_get_environ(), "CAROMBLE_HOST", "gtk", TRUE);
  gchar* argv[] = {const_cast<gchar*>(kDemo.c_str()), nullptr};
  GPid pid = 0;
  int out = -1, err = -1;
  GError* error = nullptr;
  ASSERT_TRUE(g_spawn_async_with_pipes(nullptr, argv, envp, G_SPAWN_DO_NOT_REAP_CHILD, nullptr,
                                       nullptr, &pid, nullptr, &out, &err, &error))
      << (error ? error->message : "");
  g_strfreev(envp);
  std::string text = ReadUntil(out, "Finished launching\n");
  ASSERT_EQ(text, "Finished launching\n");

  std::string window = Output("xdotool search --sync --onlyvisible --pid " + std::to_string(pid) +
                              " | head -1");
  ASSERT_FALSE(window.empty());
  window.pop_back();
  // The content (320 × 200, its corner at 40, 60) keeps its size and
  // place; the bar adds its height above it.
  std::string info = Output("xwininfo -id " + window);
  int y = Field(info, "Absolute upper-left Y:");
  int height = Field(info, "Height:");
  EXPECT_EQ(Field(info, "Absolute upper-left X:"), 40);
  EXPECT_EQ(Field(info, "Width:"), 320);
  int bar = height - 200;
  EXPECT_GT(bar, 10);
  EXPECT_EQ(y + bar, 60);
  Shell("import -window " + window + " '" + kShots + "/demo_menu_bar.png'");

  // Open the application menu (titled with the program's name) and take
  // its first item: the About item, whose procedure reports on stderr.
  Shell("xdotool mousemove --sync --window " + window + " 20 " + std::to_string(bar / 2) +
      " click 1");
  usleep(400'000);
  Shell("import -window root -crop 420x300+20+20 '" + kShots + "/demo_menu_open.png'");
  Shell("xdotool key Down Return");
  // The window's draw handler has reported its redraws before.
  std::string diagnostics = ReadUntil(err, "demo: about chosen (aboutItem)\n");
  EXPECT_NE(diagnostics.find("demo: about chosen (aboutItem)\n"), std::string::npos) << diagnostics;

  Shell("xdotool windowfocus --sync " + window + " key ctrl+q");
  text = ReadUntil(out, "Leaving TrelMain correctly\n", text);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  close(out);
  close(err);
  g_spawn_close_pid(pid);
  // The window had the focus; the quit closes it (its handler agrees).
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
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
