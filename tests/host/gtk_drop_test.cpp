// Files dropped on a gtk window: the uri-list reading, and a real drag and
// drop from another program on the X server.
#include <glib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/gtk/gtk_drop_internal.h"
#include "host/host.h"

namespace host {
namespace {

struct UriList {
  std::string text;
  std::vector<std::string> paths;
};

TEST(GtkDrop, AUriListGivesItsLocalPathsInOrder) {
  const UriList cases[] = {
      {"file:///tmp/a.png\r\nfile:///home/u/two%20words.jpg\r\n",
       {"/tmp/a.png", "/home/u/two words.jpg"}},
      {"# a comment\r\nfile:///x\r\n", {"/x"}},
      {"file:///r%C3%A9sum%C3%A9.pdf", {"/r\xC3\xA9sum\xC3\xA9.pdf"}},
      {"file:///bytes%FF", {"/bytes\xFF"}},  // names are bytes, kept as they are
      {"http://example.org/page\r\nfile:///kept\r\n", {"/kept"}},
      {"", {}},
  };
  for (const UriList& c : cases) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(gtk::PathsFromUriList(c.text), c.paths) << c.text;
    testing::internal::GetCapturedStderr();
  }
}

bool WaitFor(EventKind kind, InputEvent& out, Instant within) {
  Host& h = Current();
  Instant give_up = h.now() + within;
  while (h.now() < give_up) {
    if (h.wait(give_up, out) && out.kind == kind) return true;
  }
  return false;
}

std::vector<InputEvent> g_seen;

// Runs `args` for xdotool without waiting, then keeps the host's event
// loop turning (keeping what arrives), since the drop is a conversation
// between the two programs.
void XdotoolWhileRunning(const std::string& args, Instant pump) {
  std::string command = "xdotool " + args;
  ASSERT_TRUE(g_spawn_command_line_async(command.c_str(), nullptr)) << command;
  InputEvent e;
  Instant until = Current().now() + pump;
  while (Current().now() < until) {
    if (Current().wait(until, e)) g_seen.push_back(e);
  }
}

TEST(GtkDropOnX11, FilesDroppedOnAWindowArriveAsOneOpenFilesEvent) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "this test needs an X server";
  setenv("CAROMBLE_HOST", "gtk", 1);
  Install(nullptr);
  Host& h = Current();
  WindowId w = h.create_window({.content = {400, 200, 120, 90}, .title = "target"});
  h.show_window(w);
  InputEvent e;
  ASSERT_TRUE(WaitFor(EventKind::kFocusIn, e, 2'000'000));

  std::string source = CAROMBLE_BINARY_DIR "/tests/host/drag_source";
  std::string command = source + " 100 200 file:///tmp/dropped%20one.txt file:///tmp/two.png";
  ASSERT_TRUE(g_spawn_command_line_async(command.c_str(), nullptr));
  ASSERT_EQ(std::system("xdotool search --sync --onlyvisible --name drag-source >/dev/null"), 0);
  // One pixel beside the spot first: --sync waits for the pointer to move,
  // and waits out xdotool's 15-second limit when it is on the spot already.
  XdotoolWhileRunning("mousemove 131 230 mousemove --sync 130 230", 200'000);
  XdotoolWhileRunning("mousedown 1", 200'000);
  for (int x : {140, 160, 200, 300, 420, 450, 460}) {
    XdotoolWhileRunning("mousemove --sync " + std::to_string(x) + " 240", 100'000);
  }
  XdotoolWhileRunning("mouseup 1", 100'000);
  auto drop = std::find_if(g_seen.begin(), g_seen.end(),
                           [](const InputEvent& s) { return s.kind == EventKind::kOpenFiles; });
  if (drop != g_seen.end()) {
    e = *drop;
  } else {
    ASSERT_TRUE(WaitFor(EventKind::kOpenFiles, e, 3'000'000));
  }
  EXPECT_EQ(e.window, w);
  EXPECT_EQ(e.paths, (std::vector<std::string>{"/tmp/dropped one.txt", "/tmp/two.png"}));
  h.close_window(w);
  Install(nullptr);
}

}  // namespace
}  // namespace host
