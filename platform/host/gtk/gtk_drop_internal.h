// Files dropped on a gtk window: the desktop's drag and drop (XDND) offers
// them as a text/uri-list, and each file: URI becomes a path queued in one
// kOpenFiles event for the window.
#pragma once

#include <gtk/gtk.h>

#include <string>
#include <vector>

namespace host::gtk {

class NativeWindow;

// The local paths of a text/uri-list, in its order. URIs that name no
// local file (http:, and the like) are left out; comment lines are skipped.
std::vector<std::string> PathsFromUriList(const std::string& uri_list);

// Makes `widget` (the window's toplevel) accept dropped files.
void AcceptFileDrops(NativeWindow& window, GtkWidget* widget);

}  // namespace host::gtk
