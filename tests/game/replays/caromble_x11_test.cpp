// caromble on the gtk host under a real X server: it starts and shows the
// first game, takes a click, and ends through the quit road on Ctrl+Q with
// status 0.
#include <glib.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cairo.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

const std::string kProgram = CAROMBLE_BINARY_DIR "/bin/caromble";
const std::string kReference = CAROMBLE_TEST_DIR "/replays/reference/first_frame.png";

// Runs a command to its end; its standard output, or "" when it failed.
std::string Command(const std::vector<std::string>& words) {
  std::vector<gchar*> argv;
  for (const auto& w : words) argv.push_back(const_cast<gchar*>(w.c_str()));
  argv.push_back(nullptr);
  gchar* out = nullptr;
  gint status = 0;
  if (!g_spawn_sync(nullptr, argv.data(), nullptr, G_SPAWN_SEARCH_PATH_FROM_ENVP, nullptr, nullptr,
                    &out, nullptr, &status, nullptr)) {
    return "";
  }
  std::string text = out ? out : "";
  g_free(out);
  return g_spawn_check_wait_status(status, nullptr) ? text : "";
}

// The pixel at (x, y) of an image surface, as 0xAARRGGBB.
std::uint32_t Pixel(cairo_surface_t* s, int x, int y) {
  const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
  return reinterpret_cast<const std::uint32_t*>(row)[x] | 0xFF000000u;
}

// Pixels of the bottom strip left of the best-time box (the separator line
// and the credit line, the same in every game) that differ from the
// reference. The window's content is its bottom 342 rows: a menu bar may
// sit above it.
int StripDifferences(const std::string& shot) {
  cairo_surface_t* got = cairo_image_surface_create_from_png(shot.c_str());
  cairo_surface_t* want = cairo_image_surface_create_from_png(kReference.c_str());
  int differing = -1;
  if (cairo_surface_status(got) == CAIRO_STATUS_SUCCESS &&
      cairo_surface_status(want) == CAIRO_STATUS_SUCCESS &&
      cairo_image_surface_get_width(got) == 512 && cairo_image_surface_get_height(got) >= 342) {
    const int top = cairo_image_surface_get_height(got) - 342;
    differing = 0;
    for (int y = 321; y < 342; ++y) {
      for (int x = 0; x < 430; ++x) differing += Pixel(got, x, top + y) != Pixel(want, x, y);
    }
  }
  cairo_surface_destroy(got);
  cairo_surface_destroy(want);
  return differing;
}

TEST(CarombleOnX11, ShowsTheGameTakesAClickAndQuitsOnControlQ) {
  ASSERT_NE(g_getenv("DISPLAY"), nullptr) << "this test needs an X server";
  gchar** envp = g_environ_setenv(g_get_environ(), "CAROMBLE_HOST", "gtk", TRUE);
  gchar* argv[] = {const_cast<gchar*>(kProgram.c_str()), nullptr};
  GPid pid = 0;
  gint out_fd = -1;
  GError* error = nullptr;
  const bool spawned =
      g_spawn_async_with_pipes(nullptr, argv, envp, G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr,
                               &pid, nullptr, &out_fd, nullptr, &error);
  g_strfreev(envp);
  ASSERT_TRUE(spawned) << (error ? error->message : "");

  std::string window;
  for (auto waited = 0ms; window.empty() && waited < 15s; waited += 50ms) {
    const std::string found =
        Command({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid)});
    window = found.substr(0, found.find('\n'));
    if (window.empty()) std::this_thread::sleep_for(50ms);
  }
  ASSERT_FALSE(window.empty()) << "no visible window of the program";

  const std::string shot = testing::TempDir() + "caromble_x11_" + std::to_string(pid) + ".png";
  int differing = -1;
  for (auto waited = 0ms; differing != 0 && waited < 10s; waited += 100ms) {
    Command({"/usr/bin/import", "-window", window, shot});
    differing = StripDifferences(shot);
    if (differing != 0) std::this_thread::sleep_for(100ms);
  }
  EXPECT_EQ(differing, 0) << "screenshot " << shot;

  Command({"xdotool", "mousemove", "--sync", "--window", window, "200", "100", "click", "1"});
  Command({"xdotool", "windowfocus", "--sync", window, "key", "ctrl+q"});

  int status = -1;
  for (auto waited = 0ms; waited < 10s; waited += 20ms) {
    int wstatus = 0;
    if (waitpid(pid, &wstatus, WNOHANG) == pid) {
      status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
      pid = 0;
      break;
    }
    std::this_thread::sleep_for(20ms);
  }
  if (pid > 0) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  EXPECT_EQ(status, 0);

  std::string text;
  char buf[4096];
  for (ssize_t n; (n = read(out_fd, buf, sizeof buf)) > 0;) text.append(buf, n);
  close(out_fd);
  EXPECT_NE(text.find("Warning: replace TrelWindow by TrelSetWindowHandler\n"), std::string::npos);
  EXPECT_NE(text.find("TrelApplication.terminate\nTrying to quit\n"), std::string::npos) << text;
  EXPECT_EQ(text.substr(text.size() > 27 ? text.size() - 27 : 0), "Leaving TrelMain correctly\n");
  if (!HasFailure()) g_remove(shot.c_str());
}

}  // namespace
