#include "host/gtk/gtk_window_internal.h"

#include <gdk/gdkx.h>

#include <algorithm>
#include <cmath>

#include "host/gtk/gtk_drop_internal.h"
#include "host/gtk/gtk_host_internal.h"
#include "host/gtk/gtk_menu_bar_internal.h"

namespace host::gtk {

NativeWindow::NativeWindow(GtkHost& host, WindowId id, const WindowRequest& request)
    : host_(host), id_(id), titled_(request.titled), title_(request.title),
      content_x_(request.content.x), content_y_(request.content.y),
      content_width_(request.content.width), content_height_(request.content.height) {
  // The window's floating reference becomes ours.
  window_.reset(GTK_WIDGET(g_object_ref_sink(gtk_window_new(GTK_WINDOW_TOPLEVEL))));
  show_title();
  gtk_window_set_resizable(GTK_WINDOW(window_.get()), request.resizable);
  gtk_window_set_decorated(GTK_WINDOW(window_.get()), request.titled);
  gtk_window_set_deletable(GTK_WINDOW(window_.get()), request.closable);
  gtk_window_set_gravity(GTK_WINDOW(window_.get()), GDK_GRAVITY_NORTH_WEST);

  box_ = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_container_add(GTK_CONTAINER(window_.get()), box_);
  area_ = gtk_drawing_area_new();
  gtk_widget_set_size_request(area_, request.content.width, request.content.height);
  gtk_widget_set_can_focus(area_, TRUE);
  gtk_box_pack_end(GTK_BOX(box_), area_, TRUE, TRUE, 0);
  g_signal_connect(area_, "draw", G_CALLBACK(on_draw), this);
  g_signal_connect(area_, "size-allocate", G_CALLBACK(on_size), this);
  g_signal_connect(window_.get(), "realize", G_CALLBACK(on_realize), this);
  g_signal_connect(window_.get(), "unrealize", G_CALLBACK(on_unrealize), this);
  ConnectInput(*this, window_.get(), area_);
  AcceptFileDrops(*this, window_.get());
  gtk_window_move(GTK_WINDOW(window_.get()), request.content.x, request.content.y);
}

NativeWindow::~NativeWindow() {
  // Signals first, so nothing reaches this object while GTK tears down;
  // the X window that goes with it is the program's own doing.
  if (repaint_source_) g_source_remove(repaint_source_);
  GdkWindow* window = gtk_widget_get_window(window_.get());
  if (window && GDK_IS_X11_WINDOW(window)) StopWatchingForDestroy(GDK_WINDOW_XID(window));
  g_signal_handlers_disconnect_by_data(area_, this);
  g_signal_handlers_disconnect_by_data(window_.get(), this);
  take_down_menu_bar();
  direct_.forget();
  gtk_widget_destroy(window_.get());
}

// A bar with a menu open (or a title selected) deactivates itself when it
// is destroyed, and then tells its toplevel to hide the mnemonics. Taken
// out of the window first, that toplevel is no window at all. So it is
// deactivated here, while it still sits in its window: the open menu pops
// down and the grab goes, and only then is the bar destroyed.
void NativeWindow::take_down_menu_bar() {
  if (!menu_bar_) return;
  gtk_menu_shell_deactivate(GTK_MENU_SHELL(menu_bar_));
  gtk_widget_destroy(menu_bar_);
  menu_bar_ = nullptr;
}

void NativeWindow::move(int x, int y) {
  // The content's corner is asked for; a menu bar sits above it.
  content_x_ = x;
  content_y_ = y;
  int bar = 0;
  if (menu_bar_) gtk_widget_get_preferred_height(menu_bar_, nullptr, &bar);
  gtk_window_move(GTK_WINDOW(window_.get()), x, y - bar);
}

void NativeWindow::show() {
  RequireDrawable(window_.get(), menu_bar_ != nullptr);
  gtk_widget_show_all(window_.get());
  gtk_window_present(GTK_WINDOW(window_.get()));
  gtk_widget_grab_focus(area_);
}

void NativeWindow::set_title(const std::string& title) {
  title_ = title;
  show_title();
}

void NativeWindow::show_title() {
  // An untitled window would be "Unnamed Window" in the task switcher and
  // the taskbar; the desktop shows the program's name instead.
  const std::string& name = host_.application().name;
  gtk_window_set_title(GTK_WINDOW(window_.get()), (title_.empty() ? name : title_).c_str());
}

void NativeWindow::set_minimized(bool minimized) {
  if (minimized) {
    gtk_window_iconify(GTK_WINDOW(window_.get()));
  } else {
    gtk_window_deiconify(GTK_WINDOW(window_.get()));
    gtk_window_present(GTK_WINDOW(window_.get()));
  }
}

int NativeWindow::scale_factor() const { return gtk_widget_get_scale_factor(window_.get()); }

void NativeWindow::present(cairo_surface_t* surface, const PixelRegion& changed) {
  static const PixelRegion kWhole{kWholeSurface};
  const bool new_surface = surface != surface_.get();
  if (new_surface) surface_.reset(cairo_surface_reference(surface));
  if (!surface_ || cairo_surface_get_type(surface_.get()) != CAIRO_SURFACE_TYPE_IMAGE) {
    gtk_widget_queue_draw(area_);
    return;
  }
  // The application says what it drew, so that much is painted and sent to
  // the server and nothing else is looked at. On X it goes straight to the
  // window (gtk_direct_paint.cpp); exposes still paint whatever GTK asks
  // for from the surface.
  const PixelRegion boxes = BoxesWithin(new_surface ? kWhole : changed, surface_.get());
  if (boxes.empty() || direct_.paint(area_, surface_.get(), boxes)) return;
  double sx = 1, sy = 1;
  cairo_surface_get_device_scale(surface_.get(), &sx, &sy);
  for (const PixelRect& box : boxes) {
    const int x0 = static_cast<int>(std::floor(box.x / sx));
    const int y0 = static_cast<int>(std::floor(box.y / sy));
    const int x1 = static_cast<int>(std::ceil((box.x + box.width) / sx));
    const int y1 = static_cast<int>(std::ceil((box.y + box.height) / sy));
    gtk_widget_queue_draw_area(area_, x0, y0, x1 - x0, y1 - y0);
  }
}

void NativeWindow::set_menu_bar(const MenuModel& model) {
  take_down_menu_bar();
  if (!titled_ || model.menus.empty()) {
    move(content_x_, content_y_);
    return;
  }
  WindowId id = id_;
  GtkHost* host = &host_;
  menu_bar_ = BuildMenuBar(model, [host, id](int item) {
    InputEvent e;
    e.kind = EventKind::kMenuItem;
    e.window = id;
    e.menu_item = item;
    host->queue(std::move(e));
  });
  if (gtk_widget_get_visible(window_.get())) RequireDrawable(window_.get(), true);
  gtk_box_pack_start(GTK_BOX(box_), menu_bar_, FALSE, FALSE, 0);
  // Shown at once (it appears with its window), so that its height counts
  // from now on: the bar grows the window upwards and the content stays
  // where it was put.
  gtk_widget_show_all(menu_bar_);
  move(content_x_, content_y_);
}

gboolean NativeWindow::on_draw(GtkWidget* widget, cairo_t* cr, gpointer data) {
  auto* self = static_cast<NativeWindow*>(data);
  double x0, y0, x1, y1;
  cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
  PaintContent(cr, self->surface_.get(), x0, y0, x1, y1,
               PaintWayFor(gtk_widget_get_visual(widget)));
  return TRUE;
}

// On a visual GTK cannot draw on, GTK's paint of an exposed window leaves
// it black without calling the draw handler: its paint surface cannot be
// made there. So the server's exposes are watched, and the content is
// painted directly once GTK's paint is over: GDK paints the windows of a
// frame in one idle callback of its redraw priority, and this one, of a
// lower priority, runs after it.
GdkFilterReturn NativeWindow::on_x_event(GdkXEvent* xevent, GdkEvent*, gpointer data) {
  auto* self = static_cast<NativeWindow*>(data);
  if (static_cast<XEvent*>(xevent)->type == Expose && !self->repaint_source_) {
    self->repaint_source_ = g_idle_add_full(GDK_PRIORITY_REDRAW + 10, repaint_exposed, self, nullptr);
  }
  return GDK_FILTER_CONTINUE;
}

gboolean NativeWindow::repaint_exposed(gpointer data) {
  auto* self = static_cast<NativeWindow*>(data);
  self->repaint_source_ = 0;
  cairo_surface_t* s = self->surface_.get();
  if (s && cairo_surface_get_type(s) == CAIRO_SURFACE_TYPE_IMAGE) {
    const PixelRect all{0, 0, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)};
    self->direct_.paint(self->area_, s, {all});
  }
  return G_SOURCE_REMOVE;
}

void NativeWindow::on_realize(GtkWidget* toplevel, gpointer data) {
  GdkWindow* window = gtk_widget_get_window(toplevel);
  if (GDK_IS_X11_WINDOW(window)) WatchForDestroy(GDK_WINDOW_XID(window));
  if (!GtkDrawsOn(gtk_widget_get_visual(toplevel))) {
    gdk_window_add_filter(window, on_x_event, data);
  }
}

// Runs before GTK destroys the window's X window.
void NativeWindow::on_unrealize(GtkWidget* toplevel, gpointer data) {
  auto* self = static_cast<NativeWindow*>(data);
  GdkWindow* window = gtk_widget_get_window(toplevel);
  if (GDK_IS_X11_WINDOW(window)) StopWatchingForDestroy(GDK_WINDOW_XID(window));
  self->direct_.forget();
  gdk_window_remove_filter(gtk_widget_get_window(toplevel), on_x_event, data);
  if (self->repaint_source_) g_source_remove(self->repaint_source_);
  self->repaint_source_ = 0;
}

// A new size of the content area (the user resized the window) is told to
// the application, which draws a backing surface of that size.
void NativeWindow::on_size(GtkWidget*, GdkRectangle* allocation, gpointer data) {
  auto* self = static_cast<NativeWindow*>(data);
  if (allocation->width == self->content_width_ && allocation->height == self->content_height_) {
    return;
  }
  self->content_width_ = allocation->width;
  self->content_height_ = allocation->height;
  InputEvent e;
  e.kind = EventKind::kResized;
  e.window = self->id_;
  e.width = allocation->width;
  e.height = allocation->height;
  self->host_.queue(std::move(e));
}

}  // namespace host::gtk
