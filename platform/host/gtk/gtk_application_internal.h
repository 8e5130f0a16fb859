// The program's identity on the desktop, as GTK carries it: the application
// id becomes GLib's program name (the Wayland app_id and the X11 WM_CLASS
// instance) and GDK's program class (the WM_CLASS class), so the desktop
// ties every window to the launcher of the same name; the icon, at each of its
// sizes, becomes the default icon of every window (X11 _NET_WM_ICON).
#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <string>

#include "handles/glib_handles.h"
#include "host/host.h"

namespace host::gtk {

// Applies `application` to windows made from now on, and to the icon of
// those open now. An empty id or list of icon files leaves GTK's own. The
// windows carry every icon file that loads, each at its own size; one that
// is refused is one line on stderr, and when none loads the windows keep
// the icon theme's icon for the application id.
void ApplyApplication(const Application& application);

struct WindowIcon {
  GObjectHandle<GdkPixbuf> pixbuf;  // null when the file was refused
  std::string problem;              // why, e.g. "not a regular file"
};

// The PNG file at `path` as a window icon, read and decoded like a picture:
// a regular file only, opened without blocking, within the icon's limits of
// decoders/decode_limits.h, so no FIFO, device or oversized image can hang
// or swell the start-up.
WindowIcon LoadWindowIcon(const std::string& path);

}  // namespace host::gtk
