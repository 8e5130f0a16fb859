// One native window of the gtk backend: a GtkWindow with a vertical box
// holding the menu bar (when the application has one) above a drawing area
// of the content size, which paints the last presented surface.
#pragma once

#include <gtk/gtk.h>

#include <set>
#include <string>

#include "host/gtk/gtk_direct_paint_internal.h"
#include "host/host.h"
#include "handles/cairo_handles.h"
#include "handles/glib_handles.h"

namespace host::gtk {

class GtkHost;

class NativeWindow {
 public:
  NativeWindow(GtkHost& host, WindowId id, const WindowRequest& request);
  ~NativeWindow();
  NativeWindow(const NativeWindow&) = delete;
  NativeWindow& operator=(const NativeWindow&) = delete;

  void move(int x, int y);
  void show();
  // The title the application gave; the window shows the application's
  // name while it is empty.
  void set_title(const std::string& title);
  // Shows the title again, after the application's name changed.
  void show_title();
  // Iconifies the window to the task bar, or brings it back.
  void set_minimized(bool minimized);
  int scale_factor() const;
  bool has_menu_bar() const { return menu_bar_ != nullptr; }
  // Keeps a reference to `surface` and repaints the part of the content
  // in `changed`, all of it for a new surface.
  void present(cairo_surface_t* surface, const PixelRegion& changed);
  // Replaces the menu bar (none for an empty model).
  void set_menu_bar(const MenuModel& model);

  WindowId id() const { return id_; }
  GtkHost& host() { return host_; }
  // Keys held down, to tell auto-repeat presses from first ones.
  std::set<guint16>& held_keys() { return held_keys_; }

 private:
  // Closes whatever menu of the bar is open, then destroys the bar.
  void take_down_menu_bar();
  static gboolean on_draw(GtkWidget* widget, cairo_t* cr, gpointer self);
  // Where GTK's drawing does not show, exposes of the window are painted
  // directly after GTK's paint (only then is an X event filter added).
  static GdkFilterReturn on_x_event(GdkXEvent* xevent, GdkEvent* event, gpointer self);
  static gboolean repaint_exposed(gpointer self);
  static void on_realize(GtkWidget* toplevel, gpointer self);
  static void on_unrealize(GtkWidget* toplevel, gpointer self);
  static void on_size(GtkWidget* widget, GdkRectangle* allocation, gpointer self);

  GtkHost& host_;
  WindowId id_;
  bool titled_;
  std::string title_;
  int content_x_, content_y_;  // where the content's corner was asked to be
  int content_width_, content_height_;  // the content's size as last reported
  GObjectHandle<GtkWidget> window_;
  GtkWidget* box_ = nullptr;
  GtkWidget* menu_bar_ = nullptr;
  GtkWidget* area_ = nullptr;
  CairoSurface surface_;
  DirectPaint direct_;
  guint repaint_source_ = 0;  // paints the content directly after GTK's paint
  std::set<guint16> held_keys_;
};

// Connects the window's and the drawing area's input signals, which become
// host events queued on the window's host (gtk_input.cpp).
void ConnectInput(NativeWindow& window, GtkWidget* toplevel, GtkWidget* area);

// Tells GTK the modifiers that matter in a shortcut, before it opens the
// display, so that it need not ask the keyboard of a display that may have
// none (gtk_input.cpp).
void SetDefaultModifierMask();

// While watched, the X window `xid` destroyed by another client ends the
// program with one stderr line and kDisplayLostStatus, before any X error
// or GTK warning it would cause (gtk_display_loss.cpp). A toplevel is
// watched from its realize to its unrealize, so the program's own close
// is not taken for one.
void WatchForDestroy(unsigned long xid);
void StopWatchingForDestroy(unsigned long xid);

}  // namespace host::gtk
