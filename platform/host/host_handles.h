// The handles of the C libraries under the seam (Cairo surfaces, GLib's
// strings, errors and sources, GObjects), each given back with its library's
// own routine when it goes. The one-bit toolbox, which links the host, uses
// the surface handle too.
#pragma once

#include <cairo.h>
#include <glib-object.h>

#include "foundation/handle.h"

namespace host {

using CairoSurface = Handle<cairo_surface_t, cairo_surface_destroy>;

using GlibString = Handle<gchar, g_free>;
using GlibStrings = Handle<gchar*, g_strfreev>;
using GlibError = Handle<GError, g_error_free>;
using GlibSource = Handle<GSource, g_source_unref>;
template <class T>
using GObjectHandle = Handle<T, g_object_unref>;

}  // namespace host
