// The headless backend: no display at all. Its clock is virtual and jumps to
// the next deadline whenever nothing else is due; its input comes from a
// script (or from tests); beeps are counted; window surfaces are kept so a
// script can write them out as PNG files.
//
// Besides the Host operations it offers a small API for tests: setting the
// clock, posting events, and reading back beeps, windows and surfaces.
#pragma once

#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/headless/script.h"
#include "host/headless/virtual_clock.h"
#include "host/host.h"
#include "handles/cairo_handles.h"
#include "handles/glib_handles.h"

namespace host::headless {

struct Options {
  Instant clock_start = 0;
  std::vector<ScriptAction> script{};
  // Once the script has run out, the program is told to end (as by `end`)
  // at the time of the last action, so no headless run can wait forever.
  // Tests that post their own events turn this off.
  bool end_after_script = true;
  std::string frames_dir{};  // where snapshots go; made when first needed
  std::string log_path{};  // beeps and snapshots are logged here when set
  int scale = 1;  // pixels per point of every window (2 stands for a HiDPI desktop)
};

class HeadlessHost : public Host {
 public:
  explicit HeadlessHost(Options options);
  ~HeadlessHost() override;

  // The process's headless host from CAROMBLE_SCRIPT, CAROMBLE_CLOCK_START
  // (seconds), CAROMBLE_FRAMES and CAROMBLE_LOG. A wrong value, or a script
  // line that cannot be read, is reported in one line on stderr (with the
  // line number) and the process exits with status 1 before the program
  // starts. It also turns SIGTERM and SIGINT into termination events.
  static std::unique_ptr<HeadlessHost> from_environment();

  void set_application(const Application& application) override { application_ = application; }
  WindowId create_window(const WindowRequest& request) override;
  void move_window(WindowId w, int x, int y) override;
  void show_window(WindowId w) override;
  void close_window(WindowId w) override;
  void set_title(WindowId w, const std::string& title) override;
  void set_minimized(WindowId w, bool minimized) override;
  int scale_factor(WindowId w) override;
  using Host::present;
  void present(WindowId w, cairo_surface_t* surface, const PixelRegion& changed) override;
  ScreenRect screen_frame() override;
  bool wait(Instant deadline, InputEvent& out) override;
  void sleep_until(Instant deadline) override;
  Instant now() override { return clock_.now(); }
  void beep() override;
  void set_menu_bar(const MenuModel& menu) override { menu_bar_ = menu; }
  void set_menu_item_enabled(int item, bool enabled) override;

  // --- For tests ---
  VirtualClock& clock() { return clock_; }
  // Queues `event` as if it had just arrived; its time is stamped now.
  void post(InputEvent event);
  int beep_count() const { return beeps_; }
  // The program as it last told the host.
  const Application& application() const { return application_; }
  // The most recently shown window that is still open, or 0.
  WindowId front_window() const { return shown_.empty() ? 0 : shown_.back(); }

  struct WindowState {
    WindowRequest request;  // content frame and title as last set
    bool shown = false;
    bool minimized = false;
    CairoSurface presented;  // the surface last presented, kept
    int presents = 0;
    // What the last present said may have changed, within the surface: all
    // of it for a new surface; and the box around it.
    PixelRegion changed_region{};
    PixelRect changed{};
  };
  // The window's state, or null once it is closed (or never existed).
  const WindowState* window(WindowId w) const;
  // The menu bar as the application last described it.
  const MenuModel& menu_bar() const { return menu_bar_; }
  // The first item of the menu bar, depth first, whose title is `title`
  // (or, with `by_action`, whose action is named `title`); null for none.
  const MenuEntry* find_menu_item(const std::string& title, bool by_action) const;
  // Whether the item numbered `item` can be chosen: it and every menu it
  // lies in are enabled. False for an unknown number.
  bool menu_item_enabled(int item) const;
  // Writes the front window's surface to FRAMES/NAME.png; false, with a line
  // on stderr, when there is no such surface or the file cannot be written.
  bool snapshot(const std::string& name);

 private:
  void perform(const ScriptAction& action);
  void queue(EventKind kind, WindowId window);
  void queue_menu_choice(int item);
  void log(const std::string& what);
  [[noreturn]] void give_up(const char* why);

  VirtualClock clock_;
  Options options_;
  std::size_t next_action_ = 0;
  bool ended_ = false;
  Instant ended_at_ = 0;
  std::deque<InputEvent> queue_;
  std::map<WindowId, WindowState> windows_;
  std::vector<WindowId> shown_;  // stacking order, front last
  WindowId next_window_ = 1;
  int beeps_ = 0;
  MenuModel menu_bar_;
  Application application_;
  std::FILE* log_ = nullptr;
  bool owns_signals_ = false;
};

}  // namespace host::headless
