// caromble-classic on the gtk host under a real X server: it starts, its
// window shows the first game in black and white, and it ends with status
// 0 on a key typed through XTEST, on the desktop's request to close the
// window, and on SIGTERM.
#include <glib.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "replays/one_bit_picture.h"

// Last: Xlib defines macros (None, Bool, Status) that the headers above use
// as names.
#include <X11/Xlib.h>

namespace {

using namespace std::chrono_literals;

const std::string kProgram = CAROMBLE_BINARY_DIR "/bin/caromble-classic";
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

class ClassicOnX11 : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(g_getenv("DISPLAY"), nullptr) << "this test needs an X server";
    // The program's stderr goes to a file, shown when a test fails.
    stderr_path_ = testing::TempDir() + "classic_x11_stderr_" + std::to_string(getpid());
    const int err = g_open(stderr_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(err, 0) << stderr_path_;
    gchar** envp = g_environ_setenv(g_get_environ(), "CAROMBLE_HOST", "gtk", TRUE);
    gchar* argv[] = {const_cast<gchar*>(kProgram.c_str()), nullptr};
    GError* error = nullptr;
    const bool spawned = g_spawn_async_with_fds(nullptr, argv, envp, G_SPAWN_DO_NOT_REAP_CHILD,
                                                nullptr, nullptr, &pid_, -1, -1, err, &error);
    g_strfreev(envp);
    close(err);
    ASSERT_TRUE(spawned) << (error ? error->message : "");
    // The window, once it is mapped; the clock is the real one, however
    // long each look takes on a loaded machine.
    const auto give_up = std::chrono::steady_clock::now() + 20s;
    while (window_.empty() && std::chrono::steady_clock::now() < give_up) {
      if (Exited()) break;
      const std::string found =
          Command({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid_)});
      window_ = found.substr(0, found.find('\n'));
      if (window_.empty()) std::this_thread::sleep_for(50ms);
    }
    ASSERT_FALSE(window_.empty()) << "no visible window of the program"
                                  << (reaped_ ? ", which ended with status " +
                                                    std::to_string(status_)
                                              : std::string())
                                  << "; its stderr: " << ProgramStderr();
  }

  void TearDown() override {
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (pid_ > 0) g_spawn_close_pid(pid_);
    if (HasFailure()) {
      std::fprintf(stderr, "caromble-classic's stderr: %s\n", ProgramStderr().c_str());
    }
    g_remove(stderr_path_.c_str());
  }

  // True once the program has ended; `status_` is then its exit status, or
  // -1 when a signal ended it.
  bool Exited() {
    if (reaped_) return true;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
    reaped_ = true;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return true;
  }

  // The exit status, or -1 when the program did not exit within 10 s (or
  // was ended by a signal).
  int WaitForExit() {
    const auto give_up = std::chrono::steady_clock::now() + 10s;
    while (!Exited() && std::chrono::steady_clock::now() < give_up) {
      std::this_thread::sleep_for(20ms);
    }
    return reaped_ ? status_ : -1;
  }

  std::string ProgramStderr() const {
    gchar* text = nullptr;
    if (!g_file_get_contents(stderr_path_.c_str(), &text, nullptr, nullptr)) return "";
    std::string out = text;
    g_free(text);
    return out;
  }

  bool Screenshot(const std::string& path) {
    Command({"/usr/bin/import", "-window", window_, path});
    return g_file_test(path.c_str(), G_FILE_TEST_EXISTS);
  }

  GPid pid_ = 0;
  bool reaped_ = false;
  int status_ = -1;
  std::string window_;
  std::string stderr_path_;
};

// The first game's fixed parts: the strip left of the best-time box (the
// separator and the credit line) and the target's square on (112, 224).
int DifferencesFromTheFirstGame(const replay::OneBitPicture& got,
                                const replay::OneBitPicture& want) {
  int differing = 0;
  for (int y = 318; y < 342; ++y) {
    for (int x = 0; x < 430; ++x) differing += got.Black(x, y) != want.Black(x, y);
  }
  for (int y = 224; y < 240; ++y) {
    for (int x = 112; x < 128; ++x) differing += got.Black(x, y) != want.Black(x, y);
  }
  return differing;
}

// The ball image found whole in the ball's row of cells.
bool BallInItsRow(const replay::OneBitPicture& got, const replay::OneBitPicture& want) {
  for (int x = 0; x + 16 <= got.width; x += 8) {
    bool same = true;
    for (int y = 0; y < 16 && same; ++y) {
      for (int col = 0; col < 16 && same; ++col) {
        // The reference has the ball at 120 after its first step.
        same = got.Black(x + col, 144 + y) == want.Black(120 + col, 144 + y);
      }
    }
    if (same) return true;
  }
  return false;
}

TEST_F(ClassicOnX11, TheWindowShowsTheGameInBlackAndWhiteAndAKeyEndsIt) {
  replay::OneBitPicture want;
  ASSERT_TRUE(replay::ReadOneBit(kReference, want));
  const std::string path = testing::TempDir() + "classic_x11_" + std::to_string(pid_) + ".png";
  // The window may be mapped a moment before the first game is drawn, and
  // at its right turning point the ball reaches past the window's edge, so
  // a few screenshots may be needed.
  replay::OneBitPicture got;
  bool shown = false;
  const auto give_up = std::chrono::steady_clock::now() + 10s;
  while (!shown && std::chrono::steady_clock::now() < give_up) {
    shown = Screenshot(path) && replay::ReadOneBit(path, got) && got.width == 512 &&
            got.height == 342 && DifferencesFromTheFirstGame(got, want) == 0 &&
            BallInItsRow(got, want);
    if (!shown) std::this_thread::sleep_for(100ms);
  }
  ASSERT_TRUE(shown) << "no screenshot showed the first game with its ball: " << path;
  EXPECT_EQ(got.other, 0) << "grey pixels in " << path;

  Command({"xdotool", "windowfocus", window_});
  Command({"xdotool", "key", "a"});
  EXPECT_EQ(WaitForExit(), 0);
  if (!HasFailure()) g_remove(path.c_str());
}

// What a window manager sends for Alt+F4 or a close from the window list.
TEST_F(ClassicOnX11, TheDesktopsCloseRequestEndsItLikeAKey) {
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  const auto window = static_cast<Window>(std::stoul(window_));
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &e);
  XFlush(display);
  XCloseDisplay(display);
  EXPECT_EQ(WaitForExit(), 0);
}

TEST_F(ClassicOnX11, SigtermEndsItCleanly) {
  ASSERT_EQ(kill(pid_, SIGTERM), 0);
  EXPECT_EQ(WaitForExit(), 0);
}

}  // namespace
