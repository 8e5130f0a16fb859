// The GLib handles the platform layer owns, each given back with GLib's own
// free routine. GObjects (Poppler's documents and pages, GTK's objects held
// beyond a call) go with g_object_unref.
#pragma once

#include <glib-object.h>

#include "handles/handle.h"

using GlibString = Handle<gchar, g_free>;
using GlibStrings = Handle<gchar*, g_strfreev>;
using GlibBuffer = Handle<guchar, g_free>;
using GlibError = Handle<GError, g_error_free>;
using GlibBytes = Handle<GBytes, g_bytes_unref>;
using GlibSource = Handle<GSource, g_source_unref>;
using GlibMarkupContext = Handle<GMarkupParseContext, g_markup_parse_context_free>;
template <class T>
using GObjectHandle = Handle<T, g_object_unref>;
