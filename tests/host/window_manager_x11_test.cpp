// Caromble under a window manager (openbox) on an X server of the test's
// own: Ctrl+H hides the program, which on this desktop iconifies its window
// (the window manager then marks it Iconic in WM_STATE), and the items of
// the application menu that nothing answers are greyed out, so the menu's
// keyboard navigation passes over them.
#include <glib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "private_x_server.h"
// Last: Xlib defines macros (None, Bool, Status) that the headers above use
// as names.
#include "x11_handles.h"
#include "x11_program.h"

namespace {

const std::string kCaromble = CAROMBLE_BINARY_DIR "/bin/caromble";

// The states of ICCCM's WM_STATE property.
constexpr long kNormalState = 1;
constexpr long kIconicState = 3;
constexpr int kContentHeight = 342;

// A window manager that binds no keys of its own: every key the test types
// reaches the program.
constexpr const char* kOpenboxConfig = R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <keyboard></keyboard>
  <mouse></mouse>
</openbox_config>
)";

// The window's WM_STATE as the window manager set it; 0 when it has none.
long WmState(Display* x, unsigned long window) {
  const Atom wm_state = XInternAtom(x, "WM_STATE", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  XData<unsigned char> data;
  long state = 0;
  // The handle takes the items once the call's statement is over, so they
  // are looked at in the next one.
  const bool read = XGetWindowProperty(x, window, wm_state, 0, 2, False, wm_state, &type, &format,
                                       &count, &after, out(data)) == Success;
  if (read && data && format == 32 && count >= 1) {
    state = reinterpret_cast<long*>(data.get())[0];
  }
  return state;
}

class UnderAWindowManager : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(xvfb_.started() && xvfb_.display() != ":") << "Xvfb did not start";
    // The program, xdotool and this test's own connection all use it.
    g_setenv("DISPLAY", xvfb_.display().c_str(), TRUE);
    x_.reset(XOpenDisplay(nullptr));
    ASSERT_NE(x_, nullptr);
    rc_ = std::string(g_get_tmp_dir()) + "/caromble-openbox-" + std::to_string(getpid()) + ".xml";
    std::ofstream(rc_) << kOpenboxConfig;
    wm_ = std::make_unique<PrivateServer>(
        std::vector<std::string>{"openbox", "--sm-disable", "--config-file", rc_},
        std::vector<std::string>{"DISPLAY=" + xvfb_.display()});
    ASSERT_TRUE(wm_->started()) << "openbox did not start";
    ASSERT_TRUE(eventually([&] {
      return Capture({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}).find("window id #") !=
             std::string::npos;
    })) << "openbox did not take the screen";
  }
  void TearDown() override {
    x_.reset();
    wm_.reset();
    if (!rc_.empty()) std::remove(rc_.c_str());
  }

  // Whether `done` comes true within the programs' patience, looked at
  // every 50 ms.
  template <class Done>
  static bool eventually(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + kProgramPatience;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      usleep(50'000);
    }
    return true;
  }
  bool becomes_state(unsigned long window, long state) {
    return eventually([&] { return WmState(x_.get(), window) == state; });
  }

  static void xdotool(const std::string& args) {
    const std::string command = "xdotool " + args;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  // Brings the iconified window back, as a click on it in a task bar would.
  void restore(unsigned long window) {
    xdotool("windowactivate --sync " + std::to_string(window));
    ASSERT_TRUE(becomes_state(window, kNormalState));
    XServer server;
    ASSERT_TRUE(eventually([&] { return server.exists(window); }));
    usleep(400'000);  // GTK paints the window and its bar again
  }
  // Opens the application menu, the first of the bar, with a click on its
  // title, and types `keys` into it.
  void in_menu(unsigned long window, int bar, const std::string& keys) {
    const std::string w = std::to_string(window), y = std::to_string(bar / 2);
    // One pixel beside the spot first: --sync waits for the pointer to move.
    xdotool("mousemove --window " + w + " 21 " + y + " mousemove --sync --window " + w + " 20 " +
            y + " click 1");
    usleep(400'000);  // the menu maps and takes the keyboard
    XServer server;
    ASSERT_TRUE(eventually([&] { return server.keyboard_grabbed(); })) << "the menu did not open";
    xdotool("key " + keys);
  }

  PrivateXvfb xvfb_{"1280x1024x24"};
  std::unique_ptr<PrivateServer> wm_;
  XConnection x_;
  std::string rc_;
};

TEST_F(UnderAWindowManager, CtrlHIconifiesTheWindowAndTheMenuSkipsWhatNothingAnswers) {
  X11Program caromble(kCaromble);
  ASSERT_TRUE(caromble.wait_out("Finished launching\n")) << caromble.err();
  const unsigned long window = caromble.window();
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(becomes_state(window, kNormalState));
  int x = 0, y = 0, width = 0, height = 0;
  XServer().geometry(window, x, y, width, height);
  const int bar = height - kContentHeight;
  ASSERT_GT(bar, 10);

  // Ctrl+H is the Hide item's key equivalent.
  xdotool("windowfocus --sync " + std::to_string(window) + " key ctrl+h");
  EXPECT_TRUE(becomes_state(window, kIconicState)) << caromble.err();
  restore(window);

  // Down takes the first item that can be chosen: About (no procedure) and
  // Services (empty) are greyed out, so it is Hide.
  in_menu(window, bar, "Down Return");
  EXPECT_TRUE(becomes_state(window, kIconicState)) << "Down did not reach Hide";
  restore(window);

  // Up from the end: Quit, then Hide, over the greyed Show all and Hide
  // others.
  in_menu(window, bar, "Up Up Return");
  EXPECT_TRUE(becomes_state(window, kIconicState)) << "Up Up did not reach Hide";
  restore(window);

  xdotool("windowfocus --sync " + std::to_string(window) + " key ctrl+q");
  EXPECT_EQ(caromble.wait(), 0);
  // No key of the test reached the game as a key of its own.
  EXPECT_EQ(caromble.out().find("Key "), std::string::npos) << caromble.out();
  EXPECT_NE(caromble.out().find("TrelApplication.terminate\n"), std::string::npos)
      << caromble.out();
}

}  // namespace
