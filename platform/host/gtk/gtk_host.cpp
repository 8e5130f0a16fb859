#include "host/gtk/gtk_host_internal.h"

#include <malloc.h>
#include <pango/pangocairo.h>

#include "host/gtk/gtk_application_internal.h"
#include "host/gtk/gtk_menu_bar_internal.h"
#include "host/gtk/gtk_window_internal.h"
#include "host/host_backends_internal.h"

namespace host::gtk {

GtkHost::GtkHost() : connection_source_(WatchDisplayConnection(gdk_display_get_default())) {}

GtkHost::~GtkHost() {
  // Cleared by hand, since windows_ is declared first and would otherwise be destroyed last, after
  // the queue and application its windows refer to.
  windows_.clear();
  if (connection_source_) g_source_remove(connection_source_);
}

void GtkHost::set_application(const Application& application) {
  application_ = application;
  ApplyApplication(application_);
  for (auto& [id, window] : windows_) window->show_title();
}

WindowId GtkHost::create_window(const WindowRequest& request) {
  // Ids count up and are not reused, so a stale id cannot reach a newer window.
  WindowId id = next_window_++;
  auto window = std::make_unique<NativeWindow>(*this, id, request);
  if (!menu_bar_.menus.empty()) window->set_menu_bar(menu_bar_);
  windows_.emplace(id, std::move(window));
  return id;
}

void GtkHost::move_window(WindowId w, int x, int y) {
  if (auto it = windows_.find(w); it != windows_.end()) it->second->move(x, y);
}

void GtkHost::show_window(WindowId w) {
  if (auto it = windows_.find(w); it != windows_.end()) it->second->show();
}

void GtkHost::close_window(WindowId w) {
  windows_.erase(w);
  // Done after the erase, so events queued while the window is torn down go too.
  std::erase_if(queue_, [w](const InputEvent& e) { return e.window == w; });
}

void GtkHost::set_title(WindowId w, const std::string& title) {
  if (auto it = windows_.find(w); it != windows_.end()) it->second->set_title(title);
}

void GtkHost::set_minimized(WindowId w, bool minimized) {
  if (auto it = windows_.find(w); it != windows_.end()) it->second->set_minimized(minimized);
}

int GtkHost::scale_factor(WindowId w) {
  auto it = windows_.find(w);
  return it == windows_.end() ? 1 : it->second->scale_factor();
}

void GtkHost::present(WindowId w, cairo_surface_t* surface, const PixelRegion& changed) {
  if (auto it = windows_.find(w); it != windows_.end()) it->second->present(surface, changed);
}

ScreenRect GtkHost::screen_frame() {
  GdkDisplay* display = gdk_display_get_default();
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  // A display may name no primary monitor; the first one then stands in.
  if (!monitor && gdk_display_get_n_monitors(display) > 0) {
    monitor = gdk_display_get_monitor(display, 0);
  }
  if (!monitor) return {0, 0, 1280, 1024};
  GdkRectangle r;
  gdk_monitor_get_geometry(monitor, &r);
  return {r.x, r.y, r.width, r.height};
}

Instant GtkHost::now() { return g_get_monotonic_time(); }

void GtkHost::beep() { alert_sound_.play(); }

void GtkHost::set_menu_bar(const MenuModel& menu) {
  menu_bar_ = menu;
  for (auto& [id, window] : windows_) window->set_menu_bar(menu_bar_);
}

void GtkHost::set_menu_item_enabled(int item, bool enabled) {
  RecordMenuItemEnabled(menu_bar_, item, enabled);
  ShowMenuItemEnabled(item, enabled);
}

void GtkHost::queue(InputEvent event) {
  event.when = now();
  queue_.push_back(std::move(event));
}

}  // namespace host::gtk

namespace host {

std::unique_ptr<Host> MakeGtkHost() {
  // The program's output and number formats stay the same whatever the
  // user's locale; GTK would otherwise take it from the environment.
  gtk_disable_setlocale();
  // GTK's helper threads (fontconfig's start-up among them) would each take
  // a malloc arena of their own, a few hundred kilobytes resident for a few
  // allocations; the program works on one thread, and one arena serves all.
  mallopt(M_ARENA_MAX, 1);
  gtk::SetDefaultModifierMask();
  // The font map starts reading fontconfig's configuration on a thread of
  // its own; made first, it reads while GTK starts and the window is built,
  // instead of when the menu bar first measures its text.
  pango_cairo_font_map_get_default();
  if (!gtk_init_check(nullptr, nullptr)) return nullptr;
  return std::make_unique<gtk::GtkHost>();
}

}  // namespace host
