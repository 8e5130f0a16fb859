// caromble-classic on the gtk host under a real X server: it starts, its
// window shows the first game in black and white, and it ends with status
// 0 on a key typed through XTEST, on the desktop's request to close the
// window, and on SIGTERM.
#include <glib.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "replays/one_bit_picture.h"
// Last: Xlib defines macros (None, Bool, Status) that the headers above use
// as names.
#include "x11_program.h"

namespace {

using namespace std::chrono_literals;

const std::string kProgram = CAROMBLE_BINARY_DIR "/bin/caromble-classic";
const std::string kReference = CAROMBLE_TEST_DIR "/replays/reference/first_frame.png";

class ClassicOnX11 : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(g_getenv("DISPLAY"), nullptr) << "this test needs an X server";
    program_ = std::make_unique<X11Program>(kProgram);
    // The window, once it is mapped.
    const unsigned long window = program_->window(20s);
    ASSERT_NE(window, 0u) << "no visible window of the program"
                          << (program_->exited() ? ", which ended with status " +
                                                       std::to_string(program_->wait())
                                                 : std::string())
                          << "; its stderr: " << program_->err();
    window_ = std::to_string(window);
  }

  void TearDown() override {
    // The program's stderr is shown when a test fails.
    if (HasFailure() && program_) {
      std::fprintf(stderr, "caromble-classic's stderr: %s\n", program_->err().c_str());
    }
    program_.reset();
  }

  // The exit status, or -1 when the program did not exit within 10 s (or
  // was ended by a signal).
  int wait_for_exit() { return program_->wait(); }

  bool screenshot(const std::string& path) {
    Capture({"/usr/bin/import", "-window", window_, path});
    return g_file_test(path.c_str(), G_FILE_TEST_EXISTS);
  }

  std::unique_ptr<X11Program> program_;
  std::string window_;
};

// The first game's fixed parts: the strip left of the best-time box (the
// separator and the credit line) and the target's square on (112, 224).
int DifferencesFromTheFirstGame(const replay::OneBitPicture& got,
                                const replay::OneBitPicture& want) {
  int differing = 0;
  for (int y = 318; y < 342; ++y) {
    for (int x = 0; x < 430; ++x) differing += got.black_at(x, y) != want.black_at(x, y);
  }
  for (int y = 224; y < 240; ++y) {
    for (int x = 112; x < 128; ++x) differing += got.black_at(x, y) != want.black_at(x, y);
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
        same = got.black_at(x + col, 144 + y) == want.black_at(120 + col, 144 + y);
      }
    }
    if (same) return true;
  }
  return false;
}

TEST_F(ClassicOnX11, TheWindowShowsTheGameInBlackAndWhiteAndAKeyEndsIt) {
  replay::OneBitPicture want;
  ASSERT_TRUE(replay::ReadOneBit(kReference, want));
  const std::string path =
      testing::TempDir() + "classic_x11_" + std::to_string(program_->pid()) + ".png";
  // The window may be mapped a moment before the first game is drawn, and
  // at its right turning point the ball reaches past the window's edge, so
  // a few screenshots may be needed.
  replay::OneBitPicture got;
  bool shown = false;
  const auto give_up = std::chrono::steady_clock::now() + 10s;
  while (!shown && std::chrono::steady_clock::now() < give_up) {
    shown = screenshot(path) && replay::ReadOneBit(path, got) && got.width == 512 &&
            got.height == 342 && DifferencesFromTheFirstGame(got, want) == 0 &&
            BallInItsRow(got, want);
    if (!shown) std::this_thread::sleep_for(100ms);
  }
  ASSERT_TRUE(shown) << "no screenshot showed the first game with its ball: " << path;
  EXPECT_EQ(got.other, 0) << "grey pixels in " << path;

  Capture({"/usr/bin/xdotool", "windowfocus", window_});
  Capture({"/usr/bin/xdotool", "key", "a"});
  EXPECT_EQ(wait_for_exit(), 0);
  if (!HasFailure()) g_remove(path.c_str());
}

// What a window manager sends for Alt+F4 or a close from the window list.
TEST_F(ClassicOnX11, TheDesktopsCloseRequestEndsItLikeAKey) {
  XServer x;
  ASSERT_TRUE(x.ok());
  x.request_close(std::stoul(window_));
  EXPECT_EQ(wait_for_exit(), 0);
}

TEST_F(ClassicOnX11, SigtermEndsItCleanly) {
  ASSERT_EQ(kill(program_->pid(), SIGTERM), 0);
  EXPECT_EQ(wait_for_exit(), 0);
}

}  // namespace
