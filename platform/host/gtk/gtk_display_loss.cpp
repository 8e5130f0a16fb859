// Losing the display (the X server or the compositor ended, the session
// closed) ends the program with one line on stderr naming the display and
// the status kDisplayLostStatus, whichever way the loss shows first: as a
// hang-up on the connection, seen by a source polled before GDK's own, or
// as an input/output error inside Xlib, wherever it happens. GDK's own
// handling would end the program with status 1 and, under X, no word.
//
// A window of the program destroyed by another X client (`xdotool
// windowclose`, a session tool) ends it the same way, with its own line:
// GDK would warn of the destroyed window, GTK would destroy the widgets the
// program still holds, and the paint already on its way would meet an X
// error that GDK's handler makes fatal.
#include <gdk/gdkwayland.h>
#include <gdk/gdkx.h>
#include <poll.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/plain_text.h"
#include "host/gtk/gtk_direct_paint_internal.h"
#include "host/gtk/gtk_host_internal.h"
#include "host/gtk/gtk_window_internal.h"
// Last: it declares the hook that sees each event as Xlib reads it, and
// defines min and max as macros, which the headers above use as names.
#include <X11/Xlibint.h>

namespace host::gtk {

namespace {

// Read by the ends below, the first of which runs where no GDK call is safe
// any more; escaped for quoting.
std::string& DisplayName() {
  static std::string name;
  return name;
}

[[noreturn]] void EndForLostDisplay() {
  std::fprintf(stderr, "%s: lost the connection to the display %s\n",
               program_invocation_short_name, DisplayName().c_str());
  std::fflush(stdout);
  // Nothing more may be drawn or closed on a display that is gone, so no
  // exit handlers and no destructors run.
  _exit(kDisplayLostStatus);
}

int OnXlibIoError(Display*) { EndForLostDisplay(); }

// The X windows of the program's toplevels, from realize to unrealize: a
// window the program destroys itself leaves the list first.
std::vector<unsigned long>& WatchedWindows() {
  static auto* windows = new std::vector<unsigned long>();
  return *windows;
}

bool Watched(unsigned long xid) {
  const std::vector<unsigned long>& w = WatchedWindows();
  return std::find(w.begin(), w.end(), xid) != w.end();
}

[[noreturn]] void EndForDestroyedWindow() {
  std::fprintf(stderr, "%s: its window was destroyed by another program\n",
               program_invocation_short_name);
  std::fflush(stdout);
  // GDK's objects and Cairo's surface still name the window; closing them
  // would only make X errors. So nothing is torn down, as for a lost
  // display.
  _exit(kDisplayLostStatus);
}

using WireToEvent = Bool (*)(Display*, XEvent*, xEvent*);
WireToEvent xlib_destroy_notify = nullptr;

// Called as Xlib reads a DestroyNotify off the connection, before the
// program sees it and before any error that follows it in the stream is
// handled: the server reports the destroy before it runs the requests of
// ours that then fail (a paint to the window, a property change). So the
// program ends before any of them reaches GDK, and before GDK and GTK
// take the window down.
Bool OnDestroyNotify(Display* display, XEvent* event, xEvent* wire) {
  const Bool converted = xlib_destroy_notify(display, event, wire);
  if (converted && Watched(event->xdestroywindow.window)) EndForDestroyedWindow();
  return converted;
}

XErrorHandler gdk_error_handler = nullptr;

// An error about a watched window can only mean another client destroyed
// it. An error in a reply may be handled before the event that announced
// the destroy, which Xlib has not queued yet. Every other error goes on to
// GDK's handler, which honours GDK's error traps.
int OnXlibError(Display* display, XErrorEvent* error) {
  if ((error->error_code == BadWindow || error->error_code == BadDrawable) &&
      Watched(error->resourceid)) {
    EndForDestroyedWindow();
  }
  return gdk_error_handler ? gdk_error_handler(display, error) : 0;
}

struct ConnectionSource {
  GSource base;
  GPollFD fd;
  wl_display* wayland;  // the Wayland connection, null on X11
};

bool HungUp(const GPollFD& fd) { return (fd.revents & (G_IO_HUP | G_IO_ERR)) != 0; }

// Ready when the connection has hung up. Checked before each poll too, as
// the server may have gone while the program was busy: GDK's source, of
// lower priority, then does not get to touch the connection first.
gboolean PrepareConnection(GSource* source, gint* timeout) {
  *timeout = -1;
  auto* s = reinterpret_cast<ConnectionSource*>(source);
  // GDK's own source sends the frame's requests in its prepare, later in
  // the same pass, and ends the program with status 1 and a message of its
  // own when the compositor has gone in between. Sent here first, a loss
  // the write finds is reported as every loss is, and GDK's flush has
  // nothing left to send. A full socket (EAGAIN) is no loss.
  if (s->wayland && wl_display_flush(s->wayland) < 0 && errno != EAGAIN) EndForLostDisplay();
  pollfd now{s->fd.fd, POLLIN, 0};
  return poll(&now, 1, 0) == 1 && (now.revents & (POLLHUP | POLLERR)) != 0;
}

gboolean CheckConnection(GSource* source) {
  return HungUp(reinterpret_cast<ConnectionSource*>(source)->fd);
}

gboolean DispatchConnection(GSource*, GSourceFunc, gpointer) { EndForLostDisplay(); }

const char* VisualClass(GdkVisualType type) {
  switch (type) {
    case GDK_VISUAL_STATIC_GRAY: return "StaticGray";
    case GDK_VISUAL_GRAYSCALE: return "GrayScale";
    case GDK_VISUAL_STATIC_COLOR: return "StaticColor";
    case GDK_VISUAL_PSEUDO_COLOR: return "PseudoColor";
    case GDK_VISUAL_TRUE_COLOR: return "TrueColor";
    case GDK_VISUAL_DIRECT_COLOR: return "DirectColor";
  }
  return "unknown";
}

// A screen as its visual makes it: "8-bit PseudoColor".
std::string ScreenKind(GdkVisual* visual) {
  return std::to_string(gdk_visual_get_depth(visual)) + "-bit " +
         VisualClass(gdk_visual_get_visual_type(visual));
}

[[noreturn]] void EndForUnusableDisplay(const std::string& why) {
  std::fprintf(stderr, "%s: the X server at %s %s\n", program_invocation_short_name,
               DisplayName().c_str(), why.c_str());
  std::fflush(stdout);
  // The window was never shown; the program has drawn nothing that must be
  // taken down, and its objects are in the middle of making a window.
  _exit(kDisplayUnusableStatus);
}

GSourceFuncs kConnectionFuncs = {PrepareConnection, CheckConnection, DispatchConnection,
                                 nullptr, nullptr, nullptr};

int ConnectionFd(GdkDisplay* display) {
  if (GDK_IS_X11_DISPLAY(display)) {
    return ConnectionNumber(gdk_x11_display_get_xdisplay(display));
  }
  if (GDK_IS_WAYLAND_DISPLAY(display)) {
    return wl_display_get_fd(gdk_wayland_display_get_wl_display(display));
  }
  return -1;
}

}  // namespace

void RequireDrawable(GtkWidget* toplevel, bool widgets) {
  GdkDisplay* display = gtk_widget_get_display(toplevel);
  if (!GDK_IS_X11_DISPLAY(display)) return;
  GdkVisual* visual = gtk_widget_get_visual(toplevel);
  int opcode = 0, event = 0, error = 0;
  // Without RENDER, GTK paints a window's background and no widget on it:
  // a menu bar, and the content below it, never show. Cairo still paints
  // the content alone on a TrueColor screen, through the core protocol,
  // but on any other it paints black.
  if (!XQueryExtension(gdk_x11_display_get_xdisplay(display), "RENDER", &opcode, &event,
                       &error)) {
    if (widgets) {
      EndForUnusableDisplay("has no RENDER extension, which GTK needs to draw windows");
    }
    if (!GtkDrawsOn(visual)) {
      EndForUnusableDisplay("has no RENDER extension, which drawing on its " + ScreenKind(visual) +
                            " screen needs");
    }
  }
  if (widgets && !GtkDrawsOn(visual)) {
    EndForUnusableDisplay("has a screen of " + ScreenKind(visual) +
                          ", on which GTK cannot draw windows");
  }
}

guint WatchDisplayConnection(GdkDisplay* display) {
  // Escaped now: the name is the user's, and the end above must not
  // allocate.
  DisplayName() = PlainText(gdk_display_get_name(display));
  if (GDK_IS_X11_DISPLAY(display)) {
    XSetIOErrorHandler(OnXlibIoError);
    Display* x = gdk_x11_display_get_xdisplay(display);
    if (!xlib_destroy_notify) {
      xlib_destroy_notify = XESetWireToEvent(x, DestroyNotify, OnDestroyNotify);
      gdk_error_handler = XSetErrorHandler(OnXlibError);
    }
  }
  const int fd = ConnectionFd(display);
  if (fd < 0) return 0;
  GSource* source = g_source_new(&kConnectionFuncs, sizeof(ConnectionSource));
  auto* s = reinterpret_cast<ConnectionSource*>(source);
  s->fd.fd = fd;
  s->fd.events = G_IO_HUP | G_IO_ERR;
  s->wayland = GDK_IS_WAYLAND_DISPLAY(display) ? gdk_wayland_display_get_wl_display(display)
                                                : nullptr;
  g_source_add_poll(source, &s->fd);
  g_source_set_priority(source, G_PRIORITY_HIGH);
  const guint id = g_source_attach(source, nullptr);
  g_source_unref(source);
  return id;
}

void WatchForDestroy(unsigned long xid) {
  if (!Watched(xid)) WatchedWindows().push_back(xid);
}

void StopWatchingForDestroy(unsigned long xid) { std::erase(WatchedWindows(), xid); }

}  // namespace host::gtk
