// The program's identity on the desktop, as GTK carries it: the application
// id becomes GLib's program name (the Wayland app_id and the X11 WM_CLASS
// instance) and GDK's program class (the WM_CLASS class), so the desktop
// ties every window to the launcher of the same name; the icon becomes the
// default icon of every window (X11 _NET_WM_ICON).
#pragma once

#include "host/host.h"

namespace host::gtk {

// Applies `application` to windows made from now on, and to the icon of
// those open now. An empty id or icon file leaves GTK's own.
void apply_application(const Application& application);

}  // namespace host::gtk
