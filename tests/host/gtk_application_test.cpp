// The program's identity on a real X server: the application id becomes the
// windows' WM_CLASS, an untitled window shows the application's name while
// the host keeps the empty title, every window carries the icon
// (_NET_WM_ICON), and the beep asks the desktop for the bell sound, ringing
// the display's bell when no sound plays.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <cairo.h>
#include <glib.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "declared_png.h"

#include "gtk_host_fixture.h"
#include "host/gtk/gtk_host_internal.h"
#include "host/host.h"
#include "handles/cairo_handles.h"
#include "handles/glib_handles.h"
#include "x11_handles.h"
#include "x11_program.h"

namespace host {
namespace {

class GtkApplicationTest : public GtkHostFixture {
 protected:
  gtk::GtkHost& gtk_host() { return dynamic_cast<gtk::GtkHost&>(h()); }

  // Icon files of one colour, one a size (N × N, named icon-N.png), removed
  // with the test.
  std::vector<std::string> icon_files(const std::vector<int>& sizes) {
    dir_ = GlibString(g_dir_make_tmp("caromble-icon-XXXXXX", nullptr)).get();
    std::vector<std::string> paths;
    for (int size : sizes) {
      CairoSurface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size));
      CairoContext cr(cairo_create(s.get()));
      cairo_set_source_rgb(cr.get(), 0, 0.5, 0);
      cairo_paint(cr.get());
      cr.reset();
      paths.push_back(dir_ + "/icon-" + std::to_string(size) + ".png");
      cairo_surface_write_to_png(s.get(), paths.back().c_str());
    }
    made_ = paths;
    return paths;
  }
  void TearDown() override {
    if (!dir_.empty()) {
      for (const std::string& path : made_) g_remove(path.c_str());
      g_rmdir(dir_.c_str());
    }
    gtk_host().alert_sound().set_player(gtk::CanberraPlayer());
    GtkHostFixture::TearDown();
  }

  // The X window whose name is exactly `name`, as the window manager and
  // task switchers read it; empty when there is none.
  static std::string window_named(const std::string& name) {
    std::string id = Capture({"xdotool", "search", "--name", "^" + name + "$"});
    return id.substr(0, id.find('\n'));
  }
  static std::string property(const std::string& window, const std::string& name) {
    return Capture({"xprop", "-id", window, name});
  }

  std::string dir_;
  std::vector<std::string> made_;
};

TEST_F(GtkApplicationTest, AnUntitledWindowShowsTheApplicationsNameAndIcon) {
  h().set_application({.id = "org.caromble.HostTest", .name = "Host Test", .icon_files = icon_files({24})});
  WindowId untitled = shown_window({100, 100, 40, 30}, "", 1, 1, 1, 1'000'000, 100'000);
  WindowId titled = shown_window({200, 100, 40, 30}, "Given Title", 1, 1, 1, 1'000'000, 100'000);

  std::string x_untitled = window_named("Host Test");
  ASSERT_FALSE(x_untitled.empty());
  EXPECT_EQ(property(x_untitled, "WM_CLASS"),
            "WM_CLASS(STRING) = \"org.caromble.HostTest\", \"org.caromble.HostTest\"\n");
  std::string icon = property(x_untitled, "_NET_WM_ICON");
  EXPECT_EQ(icon.rfind("_NET_WM_ICON(CARDINAL) = \tIcon (24 x 24):", 0), 0u) << icon;
  EXPECT_FALSE(window_named("Given Title").empty());

  // The application's name is only shown: the title stays the given one.
  h().set_title(untitled, "Now Titled");
  h().sleep_until(h().now() + 100'000);
  EXPECT_FALSE(window_named("Now Titled").empty());
  EXPECT_TRUE(window_named("Host Test").empty());
  h().set_title(untitled, "");
  h().sleep_until(h().now() + 100'000);
  EXPECT_FALSE(window_named("Host Test").empty());
  h().close_window(untitled);
  h().close_window(titled);
}

TEST_F(GtkApplicationTest, AnIconFileThatCannotBeReadStillLeavesTheNameShown) {
  h().set_application({.id = "org.caromble.HostTest", .name = "Host Test",
                       .icon_files = {"/nonexistent/icon.png"}});
  WindowId w = shown_window({100, 100, 40, 30}, "", 1, 1, 1, 1'000'000, 100'000);
  EXPECT_FALSE(window_named("Host Test").empty());
  h().close_window(w);
}

// The sizes of the icons in a window's _NET_WM_ICON, in the order given: the
// property is a CARDINAL array of width, height and width × height pixels,
// icon after icon. Empty when the window has none or the array is cut.
std::vector<std::pair<long, long>> WindowIconSizes(unsigned long window) {
  std::vector<std::pair<long, long>> sizes;
  const XConnection display(XOpenDisplay(nullptr));
  if (!display) return sizes;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  XData<unsigned char> data;
  const Atom icon = XInternAtom(display.get(), "_NET_WM_ICON", False);
  if (XGetWindowProperty(display.get(), window, icon, 0, 1 << 22, False, XA_CARDINAL, &type,
                         &format, &count, &after, out(data)) == Success &&
      type == XA_CARDINAL && format == 32 && after == 0) {
    // Xlib hands 32-bit items to the client as longs.
    const long* items = reinterpret_cast<const long*>(data.get());
    for (unsigned long at = 0; at + 2 <= count;) {
      const long w = items[at], h = items[at + 1];
      if (w <= 0 || h <= 0 || count - at - 2 < static_cast<unsigned long>(w * h)) {
        sizes.clear();
        break;
      }
      sizes.emplace_back(w, h);
      at += 2 + static_cast<unsigned long>(w * h);
    }
  }
  return sizes;
}

using Sizes = std::vector<std::pair<long, long>>;

const Sizes kWindowIconSizes = {{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}};

// Every size the program has goes to the window manager as it is, so the
// title bar and the task list need not scale the largest down; a size
// that is refused is one line, and the others still go.
TEST_F(GtkApplicationTest, TheWindowsCarryTheIconAtEverySizeGiven) {
  std::vector<std::string> files = icon_files({16, 24, 32, 48, 64, 128});
  h().set_application({.id = "org.caromble.HostTest", .name = "Host Test", .icon_files = files});
  WindowId w = shown_window({100, 100, 40, 30}, "", 1, 1, 1, 1'000'000, 100'000);
  std::string x = window_named("Host Test");
  ASSERT_FALSE(x.empty());
  EXPECT_EQ(WindowIconSizes(std::stoul(x)), kWindowIconSizes);
  h().close_window(w);

  files[2] = dir_ + "/missing.png";
  testing::internal::CaptureStderr();
  h().set_application({.id = "org.caromble.HostTest", .name = "Host Test", .icon_files = files});
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "window icon " + files[2] + ": No such file or directory\n");
  w = shown_window({100, 100, 40, 30}, "", 1, 1, 1, 1'000'000, 100'000);
  x = window_named("Host Test");
  ASSERT_FALSE(x.empty());
  EXPECT_EQ(WindowIconSizes(std::stoul(x)),
            (Sizes{{16, 16}, {24, 24}, {48, 48}, {64, 64}, {128, 128}}));
  h().close_window(w);
}

// Both programs, built as bundles, give their windows the icon at all six
// sizes, from the files the build drew into their bundles.
TEST(ProgramWindowIcon, BothProgramsWindowsCarryTheIconAtSixSizes) {
  for (const char* program : {"caromble", "caromble-classic"}) {
    X11Program p(std::string(CAROMBLE_BINARY_DIR) + "/bin/" + program);
    const unsigned long window = p.window();
    ASSERT_NE(window, 0u) << program << ": " << p.err();
    EXPECT_EQ(WindowIconSizes(window), kWindowIconSizes) << program;
    EXPECT_EQ(p.err().find("window icon"), std::string::npos) << program << ": " << p.err();
    p.signal(SIGTERM);
    EXPECT_EQ(p.wait(), 0) << program;
  }
}

// An icon file that would hang the start-up (a FIFO) or take gigabytes (a
// tiny PNG declaring 30000 × 30000 pixels) is refused with one line, and
// the window still comes up with the application's name.
TEST_F(GtkApplicationTest, AnIconThatIsAFifoOrHugeIsRefusedWithOneLine) {
  const std::string dir = GlibString(g_dir_make_tmp("caromble-icon-XXXXXX", nullptr)).get();
  const std::string fifo = dir + "/fifo.png";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string huge = dir + "/huge.png";
  const std::string png = DeclaredPng(30000, 30000);
  ASSERT_TRUE(g_file_set_contents(huge.c_str(), png.data(), static_cast<gssize>(png.size()), nullptr));
  struct Case {
    std::string path, problem;
  };
  for (const Case& c : {Case{fifo, "not a regular file"},
                        Case{huge, "image larger than 1024 × 1024 pixels (30000 × 30000)"}}) {
    // Should the open block, a writer lets it go after a minute and the
    // test fails; the minute measures no speed, only a read that never
    // returns.
    std::atomic<bool> done = false, unblocked = false;
    std::thread watchdog([&] {
      for (int i = 0; i < 600 && !done; ++i) g_usleep(100'000);
      if (done) return;
      unblocked = true;
      const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
      if (writer >= 0) close(writer);
    });
    testing::internal::CaptureStderr();
    h().set_application({.id = "org.caromble.HostTest", .name = "Host Test", .icon_files = {c.path}});
    done = true;
    watchdog.join();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(unblocked) << c.path << " blocked the start";
    EXPECT_NE(err.find("window icon " + c.path + ": " + c.problem + "\n"), std::string::npos) << err;
    WindowId w = shown_window({100, 100, 40, 30}, "", 1, 1, 1, 1'000'000, 100'000);
    EXPECT_FALSE(window_named("Host Test").empty());
    h().close_window(w);
  }
  g_remove(fifo.c_str());
  g_remove(huge.c_str());
  g_rmdir(dir.c_str());
}

// A player that records the requests the worker thread brings it, and
// answers whether the sound played. What it records is shared with the
// player, which the worker may still hold when the test has seen enough.
class RecordingPlayer {
 public:
  explicit RecordingPlayer(bool plays) : state_(std::make_shared<State>()) { state_->plays = plays; }
  gtk::SoundPlayer player() {
    return [state = state_](const gtk::SoundRequest& request) {
      std::lock_guard<std::mutex> lock(state->mutex);
      state->asked.push_back(request.event_id);
      return state->plays;
    };
  }
  std::vector<std::string> asked() {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->asked;
  }

 private:
  struct State {
    std::mutex mutex;
    bool plays = false;
    std::vector<std::string> asked;
  };
  std::shared_ptr<State> state_;
};

TEST_F(GtkApplicationTest, TheBeepAsksTheDesktopForTheBellSoundWithoutWaitingForIt) {
  RecordingPlayer recording(true);
  gtk_host().alert_sound().set_player(recording.player());
  h().beep();
  h().beep();
  for (int tries = 0; tries < 200 && recording.asked().size() < 2; ++tries) {
    h().sleep_until(h().now() + 10'000);
  }
  EXPECT_EQ(recording.asked(), (std::vector<std::string>{"bell-window-system", "bell-window-system"}));
}

// Where no sound plays, the display's bell rings: the X server tells a
// second client, which listens for bells, that one rang.
TEST_F(GtkApplicationTest, WithoutASoundTheDisplaysBellRings) {
  int event_base = 0;
  const XConnection connection(
      XkbOpenDisplay(nullptr, &event_base, nullptr, nullptr, nullptr, nullptr));
  ASSERT_NE(connection, nullptr);
  Display* listener = connection.get();
  XkbSelectEvents(listener, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
  XSync(listener, False);

  RecordingPlayer silent(false);
  gtk_host().alert_sound().set_player(silent.player());
  h().beep();

  bool rang = false;
  for (int tries = 0; tries < 200 && !rang; ++tries) {
    while (XPending(listener)) {
      XEvent event;
      XNextEvent(listener, &event);
      if (event.type == event_base && reinterpret_cast<XkbEvent&>(event).any.xkb_type == XkbBellNotify) {
        rang = true;
      }
    }
    // The bell rings from the main context, which the host's sleep runs.
    if (!rang) h().sleep_until(h().now() + 10'000);
  }
  EXPECT_TRUE(rang);
  EXPECT_EQ(silent.asked().size(), 1u);
}

}  // namespace
}  // namespace host
