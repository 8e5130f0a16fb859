// The gtk backend: GTK 3 windows on the desktop's display. Each native
// window is a GtkWindow holding an optional menu bar above a drawing area
// that paints the last presented surface. Input arrives through GLib's main
// context and is queued as host events; the blocking wait is an iteration
// of that context that a deadline wakes.
#pragma once

#include <gtk/gtk.h>

#include <deque>
#include <map>
#include <memory>

#include "host/gtk/gtk_alert_sound_internal.h"
#include "host/host.h"

namespace host::gtk {

class NativeWindow;
class GtkHost;

// SIGTERM and SIGINT turned into termination events for as long as it
// lives; a second delivery of the same signal ends the process
// (gtk_signals.cpp).
class SignalWatch {
 public:
  explicit SignalWatch(GtkHost& host);
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

 private:
  int pipe_[2] = {-1, -1};
  guint source_ = 0;
};

// Ends the program with one stderr line and kDisplayLostStatus when the
// connection to `display` is lost (gtk_display_loss.cpp). Returns the id of
// the source that watches it, 0 when it needs none.
guint WatchDisplayConnection(GdkDisplay* display);

// Ends the program with one stderr line and kDisplayUnusableStatus when
// `toplevel` cannot be drawn on its X server (gtk_display_loss.cpp): GTK
// draws its `widgets` (a menu bar) only with the RENDER extension and on a
// TrueColor screen, and the content alone is painted on other screens only
// with RENDER. Called before the window is shown.
void RequireDrawable(GtkWidget* toplevel, bool widgets);

// A display the program cannot show its windows on ends it as a lost one
// does, with EX_UNAVAILABLE: the desktop's display is there but unusable.
constexpr int kDisplayUnusableStatus = kDisplayLostStatus;

class GtkHost : public Host {
 public:
  GtkHost();
  ~GtkHost() override;

  void set_application(const Application& application) override;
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
  bool wait_within(Instant earliest, Instant deadline, InputEvent& out) override;
  void sleep_until(Instant deadline) override;
  Instant now() override;
  void beep() override;
  void set_menu_bar(const MenuModel& menu) override;
  void set_menu_item_enabled(int item, bool enabled) override;

  // Queues an event from the window system, stamped now.
  void queue(InputEvent event);

  // The program as it last told the host.
  const Application& application() const { return application_; }
  // The beep's sound (tests replace its player).
  AlertSound& alert_sound() { return alert_sound_; }

 private:
  // Runs the main context until `done` says so or `deadline` passes.
  template <class Done>
  void iterate_until(Instant deadline, Done done);

  std::map<WindowId, std::unique_ptr<NativeWindow>> windows_;
  std::deque<InputEvent> queue_;
  MenuModel menu_bar_;
  Application application_;
  AlertSound alert_sound_;
  WindowId next_window_ = 1;
  SignalWatch signals_{*this};
  guint connection_source_ = 0;
};

}  // namespace host::gtk
